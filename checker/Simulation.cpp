/*
 * Plays a level in a private World under fixed conditions and answers questions about the Hero's
 * state and the way ahead. Restart resets the world, seed and clock; Tick then feeds in one set of
 * keys per step, with runMs_ as the time of the next step. Replays joins the two for a stored
 * route, while Save and Restore keep runMs_ and the clock in step with the World's own record.
 * ReasonAt judges the way ahead through TrapNear and SurfaceAt.
 */
#include "checker/Simulation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "anim/Segment.h"
#include "checker/LevelChecker.h"
#include "checker/Route.h"
#include "platform/Random.h"
#include "resources/Config.h"

namespace {

// Every run starts at the same moment of the clock and from the same seed, so that it goes the same way.
constexpr uint32_t kRunStartMs = 100000;
constexpr uint32_t kRunSeed = 20261218;
constexpr int32_t kScreenTop = 600;
constexpr int32_t kLookAhead = 320;
constexpr int32_t kLookStep = 4;
constexpr int32_t kTrapReach = 200;
constexpr int32_t kFinishReach = 80;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Scopes on one Config must end in the reverse order of their start, otherwise a later one puts
// back the 100 percent it found instead of the original speed.
SimulationScope::SimulationScope(Config& config)
    : config_(config),
      speedPercent_(config.CurrentSettings().speedPercent),
      noDamage_(config.CurrentSettings().noDamage),
      levelWidth_(config.LevelWidth()) {
    config_.SetSpeedPercent(100);
    config_.SetNoDamage(false);
}

SimulationScope::~SimulationScope() {
    config_.SetSpeedPercent(speedPercent_);
    config_.SetNoDamage(noDamage_);
    config_.SetLevelWidth(levelWidth_);
}

// scope_ is declared before world_, so speed and damage are set before the level loads and given
// back only after the World is gone.
Simulation::Simulation(GameContext& game, const std::string& levelPath, bool fromResources,
                       const std::string& heroFile)
    : scope_(game.GetConfig()),
      context_(clock_, game.GetConfig(), game.Bitmaps()),
      display_(clock_),
      world_(context_, display_),
      heroFile_(heroFile) {
    loaded_ = world_.Load(levelPath, fromResources) && world_.GetWorkLayer() != nullptr;
}

Simulation::~Simulation() {
    world_.StopPlay();
}

void Simulation::Restart() {
    world_.StopPlay();
    platform::SeedRandom(kRunSeed);
    clock_.now = kRunStartMs;
    world_.StartPlay(heroFile_);
    runMs_ = 0;
    finishFound_ = false;
    // With several finishes the last one counts; with none finishX_ keeps its old value, so
    // HasFinish must be asked first.
    for (const auto& actor : world_.Actors()) {
        if (actor && actor->Kind() == Opponent::kFinish) {
            finishX_ = actor->X();
            finishFound_ = true;
        }
    }
}

// Like the game, which starts the run inside a tick and updates the World in that same tick, the first tick
// plays at the run's first moment.
void Simulation::Tick(uint32_t keys) {
    // Set from runMs_, not added to, so time that Sleep added during the last tick is dropped.
    clock_.now = kRunStartMs + runMs_;
    world_.PlayTick(keys);
    runMs_ += kCheckTickMs;
}

bool Simulation::Save(RunRecord& record) const {
    if (!world_.SaveRun(record))
        return false;
    record.Put(runMs_, clock_.now);
    return true;
}

bool Simulation::Restore(RunRecord& record) {
    return world_.RestoreRun(record) && record.Take(runMs_, clock_.now);
}

int32_t Simulation::HeroLevelX() const {
    const Hero* hero = GetHero();
    return hero ? world_.GetScrollX() + hero->X() : 0;
}

bool Simulation::Won() const {
    const Hero* hero = GetHero();
    return hero && hero->IsFinishing() && hero->Energy() > 0;
}

bool Simulation::Ended() const {
    const Hero* hero = GetHero();
    return !world_.IsPlaying() || !hero || hero->IsFinishing();
}

// A missing Hero counts as airborne. The name is consulted only while an animation plays and
// matches by part, so renaming animations changes the answer.
bool Simulation::Airborne() const {
    const Hero* hero = GetHero();
    if (!hero || hero->IsFalling())
        return true;
    const std::string name = hero->Current() ? hero->Current()->Name() : std::string();
    return hero->IsPlaying() && (Contains(name, "jump") || Contains(name, "salto") || Contains(name, "drop"));
}

bool Simulation::Settled() const {
    const Hero* hero = GetHero();
    if (!hero || !hero->IsControllable() || hero->IsDying() || hero->IsRecentring() || Airborne())
        return false;
    const std::string name = hero->Current() ? hero->Current()->Name() : std::string();
    return !(hero->IsPlaying() && (Contains(name, "landing") || Contains(name, "break_down")));
}

bool Simulation::Replays(const Route& route) {
    Restart();
    while (runMs_ < route.lengthMs && !Ended())
        Tick(route.KeysAt(runMs_));
    return Won();
}

// Both probes start at height 600: a ground of -400 gives 200, a barrier 350 below gives 250, and
// the higher 250 wins. height means nothing when the result is false.
bool Simulation::SurfaceAt(int32_t levelX, int32_t& height) const {
    const Layer* layer = world_.GetWorkLayer();
    if (!layer)
        return false;
    const Segment probe{levelX - layer->GetOffsetX(), kScreenTop, 1};
    bool found = false;
    height = -kNoSurface;
    const int32_t ground = layer->GroundFromBounds(probe);
    if (ground != kNoSurface) {
        height = kScreenTop + ground;
        found = true;
    }
    int32_t above = 0;
    int32_t below = 0;
    if (layer->GroundUnderBarriers(probe, above, below) && below != kNoSurface) {
        height = std::max(height, kScreenTop - below);
        found = true;
    }
    return found;
}

// The window reaches further ahead than behind: from x = 1000 going right, actors at 951 to 1199
// count; going left, 801 to 1049.
bool Simulation::TrapNear(int32_t x, int32_t direction) const {
    for (const auto& actor : world_.Actors()) {
        if (!actor || (actor->Kind() != Opponent::kCatcher && actor->Kind() != Opponent::kSuper))
            continue;
        const int32_t ahead = (actor->X() - x) * direction;
        if (ahead > -kTrapReach / 4 && ahead < kTrapReach)
            return true;
    }
    return false;
}

// The first hit decides, so a gap before a wall gives "too wide". Heights are compared with y
// itself, not with the column before, so a long gentle slope can end as "too high".
std::string Simulation::ReasonAt(int32_t x, int32_t y, int32_t finishX) {
    const int32_t direction = finishX >= x ? 1 : -1;
    if (std::abs(finishX - x) < kFinishReach)
        return "too high";
    if (TrapNear(x, direction))
        return "a trap";
    for (int32_t d = kLookStep; d <= kLookAhead; d += kLookStep) {
        int32_t height = 0;
        if (!SurfaceAt(x + direction * d, height) || height < y - Hero::kStepLimit)
            return "too wide";
        if (height > y + Hero::kStepLimit)
            return "too high";
    }
    return {};
}
