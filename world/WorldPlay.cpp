// The World during a run: the play tick, the start and end of a run, spawning, and what only play draws.

#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Actor.h"
#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/QuestionDialog.h"
#include "ui/GameContext.h"
#include "world/Barrier.h"
#include "world/Hud.h"
#include "world/Scene.h"
#include "world/WorldDetail.h"

using namespace world_detail;

void World::Update(uint32_t keyMask) {
    if (!playing_) {
        DragAgainstEdges();
        ShowDeleteCursor();
        return;
    }
    if (hero_ && scene_)
        UpdatePlay(ghostKeys_ ? ghostKeys_(context_.Clock().Now() - runStartMs_) : keyMask);
}

void World::PlayTick(uint32_t keyMask) {
    Update(keyMask);
    if (!scene_)
        return;
    SecondStep();
    if (!playing_ || !hero_)
        return;
    for (const auto& actor : actors_) {
        if (actor && actor->Kind() != Opponent::kHelper)
            actor->MeetHero();
    }
    if (helper_ && helper_->IsVisible())
        helper_->MeetHero();
}

void World::UpdatePlay(uint32_t keyMask) {
    if (!hero_->Tick(keyMask))
        return;
    // Indices rather than iterators: explosions and spawned opponents go in at the front during the walk
    // and must wait for the next tick.
    for (size_t index = 0; index < actors_.size(); ++index) {
        if (!UpdateActor(index))
            return;
    }
}

bool World::UpdateActor(size_t& index) {
    Opponent* actor = actors_[index].get();
    if (!actor)
        return true;
    const int32_t scoreBefore = HeroScore();
    const bool updated = actor->Update();
    ShowPointsFrom(*actor, scoreBefore);
    if (updated) {
        Animation* animation = nullptr;
        Point launch{0, 0};
        int32_t dir = 0;
        if (actor->TakeShot(animation, launch, dir)) {
            if (LaunchExplosion(animation, launch, dir))
                ++index;
        } else if (!actor->IsVisible() && actor->Kind() != Opponent::kSuspended) {
            FinishActor(*actor);
            // One finished actor per tick keeps the list surgery out of the middle of the walk.
            return false;
        }
    }
    if (actor->TakeSpawnRequest()) {
        const size_t before = actors_.size();
        SpawnRandomOpponent(actor->X(), actor->Y());
        index += actors_.size() - before;
    }
    return true;
}

bool World::LaunchExplosion(const Animation* animation, Point launch, int32_t dir) {
    // A shooter without a "boom" animation has nothing to fire.
    if (!animation)
        return false;
    auto boom = std::make_unique<Opponent>(context_, "", launch.x, launch.y, dir, workLayer_, "boom");
    boom->SetHero(hero_.get());
    const Rect& own = animation->Box();
    boom->CloneAnimation(animation, Rect{0, 0, own.Width(), own.Height()});
    Opponent* inserted = InsertAtFront(std::move(boom));
    transients_.push_back(inserted);
    inserted->SetActive(true);
    inserted->SetAnimation("boom", dir != 0, true);
    return true;
}

// What the run made goes for good; a built object that is used up (a collected bonus, a mine that went
// off) only rests, hidden, until the run ends and puts it back where it was built.
void World::FinishActor(Opponent& actor) {
    const bool transient = std::find(transients_.begin(), transients_.end(), &actor) != transients_.end();
    if (transient) {
        RemoveActor(&actor);
        return;
    }
    if (&actor == helper_)
        helper_ = nullptr;
    actor.SetActive(false);
    actor.StopAllSounds();
}

Opponent* World::InsertAtFront(std::unique_ptr<Opponent> actor) {
    Opponent* inserted = actor.get();
    actors_.insert(actors_.begin(), std::move(actor));
    return inserted;
}

void World::RemoveTransient(const Opponent* actor) {
    transients_.erase(std::remove(transients_.begin(), transients_.end(), actor), transients_.end());
}

void World::HoldClock(bool held) {
    if (held == clockHeld_)
        return;
    clockHeld_ = held;
    if (held)
        clockHeldAt_ = context_.Clock().Now();
    else
        secondTimer_ += context_.Clock().Now() - clockHeldAt_;
}

void World::ShowPointsFrom(const Opponent& actor, int32_t scoreBefore) {
    const int32_t earned = HeroScore() - scoreBefore;
    if (earned <= 0)
        return;
    Rect place;
    const int32_t top = actor.PictureRect(place) ? place.top : kScreenHeight / 2;
    feedback_.AddPoints(earned, actor.X(), top, context_.Clock().Now());
}

void World::SecondStep() {
    if (clockHeld_)
        return;
    const uint32_t now = context_.Clock().Now();
    if (now - secondTimer_ <= kSecondMs)
        return;
    secondTimer_ = now;
    if (hero_)
        hero_->SecondTick();
}

// The Hero is always drawn last, in front of opponents, items, mines and his rescuer, so that a child never
// loses sight of him.
void World::DrawPlayers(Surface& surface) {
    DrawActors(surface);
    if (helper_ && helper_->IsVisible())
        helper_->Draw(surface);
    feedback_.DrawHero(surface, *hero_, context_.Clock().Now());
}

HudState World::GetHudState() const {
    HudState state;
    if (!hero_)
        return state;
    state.energy = hero_->Energy();
    state.heartSlots = heartSlots_;
    state.score = hero_->Score();
    state.medals = hero_->Medals();
    state.seconds = hero_->Seconds();
    for (int i = 0; i < HudState::kMineSlots; ++i) {
        state.timers[i] = hero_->Timer(i);
        state.timerStarts[i] = hero_->TimerStart(i);
    }
    return state;
}

// Every heart the Hero held in this run keeps its place on the HUD, empty once lost.
void World::DrawHud(Surface& surface) {
    if (hero_)
        heartSlots_ = std::max(heartSlots_, (hero_->Energy() + 3) / 4);
    ::Hud(hud_).DrawHud(surface, GetHudState());
}

void World::DrawProgress(Surface& surface) {
    ::Hud(hud_).DrawProgress(surface, GetScrollX(), hero_ ? hero_->X() : 0, GetLevelWidth());
}

void World::StartPlayHere(const std::string& heroFile) {
    if (!scene_ || playing_)
        return;
    playHere_ = PlayHere{GetScrollX() + kScreenWidth / 2, GetScrollX()};
    ghostKeys_ = nullptr;
    BeginRun(heroFile);
}

void World::StartPlay(const std::string& heroFile) {
    if (!scene_)
        return;
    playHere_.reset();
    ghostKeys_ = nullptr;
    BeginRun(heroFile);
}

void World::StartGhostRun(const std::string& heroFile, GhostKeys keysAt) {
    if (!scene_ || playing_ || !keysAt)
        return;
    playHere_.reset();
    ghostKeys_ = std::move(keysAt);
    BeginRun(heroFile);
}

void World::Replay() {
    if (!scene_)
        return;
    BeginRun("");
}

void World::BeginRun(const std::string& heroFile) {
    // A run started over a run would take the moved actors as their built places.
    if (playing_)
        StopPlay();
    ForgetPicked();
    if (!heroFile.empty() && (!hero_ || heroFile != hero_->FileName())) {
        MakeHero(heroFile);
    }
    EnsureHero();
    hero_->SetLayer(workLayer_);
    ApplyAssist();
    secondTimer_ = context_.Clock().Now();
    runStartMs_ = secondTimer_;
    clockHeldAt_ = secondTimer_;
    helper_ = nullptr;
    transients_.clear();
    PrepareActorsForRun();
    // A run from the constructor's view starts with the Hero in the middle of that view.
    if (playHere_)
        startX_ = playHere_->heroX;
    PlaceHeroAtStart();
    heartSlots_ = 0;
    feedback_.Clear();
    context_.ShowCursor(false);
    for (auto& actor : actors_) {
        if (!actor)
            break;
        actor->Reset();
    }
    scene_->PlayMusic();
    playing_ = true;
}

void World::PrepareActorsForRun() {
    startX_ = 0;
    finishX_ = 0;
    bool startFound = false;
    for (auto& actor : actors_) {
        if (!actor)
            break;
        actor->SetHero(hero_.get());
        actor->SaveStart();
        actor->SetActive(true);
        if (actor->Kind() == Opponent::kStart) {
            // Of several start flags the first along the level counts.
            if (!startFound || actor->X() + kStartMarkerOffset < startX_)
                startX_ = actor->X() + kStartMarkerOffset;
            startFound = true;
            actor->SetVisible(false);
        } else if (actor->Kind() == Opponent::kFinish) {
            finishX_ = actor->X();
        }
        actor->SetAllVolumes(context_.GetConfig().Volume1());
        actor->SetSoundEnabled(true);
    }
}

void World::PlaceHeroAtStart() {
    const int32_t half = kScreenWidth / 2;
    const int32_t scrollX = startX_ >= half ? startX_ - half : 0;
    ScrollBy(scrollX - GetScrollX(), 0);
    // Near the level's end the camera stops short of the flag: the Hero stands at the flag all the same.
    const int32_t heroX = startX_ >= half ? startX_ - GetScrollX() : std::max(startX_, kHeroLeftmostStart);
    hero_->SetAllVolumes(context_.GetConfig().Volume1() / 2);
    hero_->SetEnergy(12);
    hero_->SetSoundEnabled(true);
    hero_->SetKeyFacing(finishX_ > scrollX ? 1 : 0);
    hero_->Reset(heroX);
    // He stands at the flag from the first moment rather than dropping in from above the screen.
    hero_->StandOnGround();
    hero_->SetVisible(true);
}

World::Assist World::ChosenAssist() const {
    const Settings& settings = context_.GetConfig().CurrentSettings();
    return Assist{settings.speedPercent, settings.noDamage};
}

World::Assist World::ActiveAssist() const {
    if (!playing_ || !hero_)
        return ChosenAssist();
    return Assist{context_.Clock().Speed(), hero_->NoDamage()};
}

void World::ApplyAssist() {
    const Assist assist = ChosenAssist();
    context_.Clock().SetSpeed(assist.speedPercent);
    hero_->SetNoDamage(assist.noDamage);
}

void World::StopPlay() {
    if (!playing_)
        return;
    // Back to full speed first: what is reset below starts on the clock of the constructor.
    context_.Clock().SetSpeed(100);
    // Spawned opponents, the helper and explosions belong to the run alone.
    const std::vector<Opponent*> transients = std::move(transients_);
    transients_.clear();
    for (Opponent* actor : transients)
        RemoveActor(actor);
    helper_ = nullptr;
    feedback_.Clear();
    RestoreActorsAfterRun();
    if (hero_) {
        hero_->StopAllSounds();
        hero_->SetSoundEnabled(false);
    }
    if (scene_)
        scene_->StopMusic();
    context_.ShowCursor(true);
    playing_ = false;
    // Back to the view the run from here started in.
    if (playHere_)
        ScrollBy(playHere_->viewX - GetScrollX(), 0);
}

bool World::SaveRun(RunRecord& record) const {
    if (!playing_ || !hero_ || !transients_.empty() || helper_ || clockHeld_ ||
        context_.Clock().Speed() < 100)
        return false;
    record.Clear();
    record.Put(secondTimer_, runStartMs_, heartSlots_, clockHeldAt_, scrollX_, scrollY_,
               platform::RandomState(), actors_.size());
    hero_->SaveRun(record);
    for (const auto& actor : actors_) {
        record.Put(actor.get());
        actor->SaveRun(record);
    }
    return true;
}

bool World::RestoreRun(RunRecord& record) {
    if (!playing_ || !hero_)
        return false;
    for (Opponent* actor : std::vector<Opponent*>(transients_))
        RemoveActor(actor);
    transients_.clear();
    helper_ = nullptr;
    context_.Clock().SetSpeed(100);
    record.Rewind();
    int scrollX = 0;
    int scrollY = 0;
    uint32_t random = 0;
    size_t actors = 0;
    if (!record.Take(secondTimer_, runStartMs_, heartSlots_, clockHeldAt_, scrollX, scrollY, random,
                     actors) ||
        actors != actors_.size() || !hero_->RestoreRun(record))
        return false;
    for (const auto& actor : actors_) {
        const Opponent* recorded = nullptr;
        if (!record.Take(recorded) || recorded != actor.get() || !actor->RestoreRun(record))
            return false;
    }
    platform::RestoreRandomState(random);
    SetScroll(scrollX, scrollY);
    feedback_.Clear();
    return true;
}

void World::RestoreActorsAfterRun() {
    for (auto& actor : actors_) {
        if (!actor)
            continue;
        actor->RestoreStart();
        actor->SetVisible(true);
        actor->SetActive(false);
        actor->SetSoundEnabled(false);
        actor->Reset();
        actor->StopAllSounds();
        if (actor->Kind() == Opponent::kBoom)
            actor->SetVisible(false);
        actor->PlaceHiddenObstacle();
    }
}

void World::SpawnHelper(int32_t targetX, int32_t y, bool fromLeft) {
    if (!scene_ || !workLayer_)
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "helper%d.xml", kHelperNumber);
    // The rescuer appears a few steps from the Hero, on his own ground, walks up to his side and stops
    // param pixels short of him.
    const int32_t offset = GetScrollX();
    const int32_t heroX = offset + targetX;
    std::unique_ptr<Opponent> helper = MakeActor(name, heroX, y, fromLeft ? 1 : 0);
    if (!helper)
        return;
    const int32_t param = helper->Param();
    const int32_t side = fromLeft ? -1 : 1;
    helper->SetPosition(heroX + side * (param + kHelperApproach), y);
    helper->SetParam(heroX + side * param);
    Opponent* added = helper.get();
    actors_.push_back(std::move(helper));
    transients_.push_back(added);
    helper_ = added;
    added->SetSoundEnabled(true);
    added->SetAnimation("walk", fromLeft, true);
}

void World::SpawnRandomOpponent(int32_t x, int32_t) {
    if (!scene_ || !workLayer_)
        return;
    const int k = platform::Random() % kSpawnKinds;
    int32_t spawnX = 0;
    int32_t dir = 0;
    if (platform::Random() % 2 == 1) {
        spawnX = x - kSpawnNear - platform::Random() % kSpawnSpread;
    } else {
        spawnX = x + kSpawnNear + platform::Random() % kSpawnSpread;
        dir = 1;
    }
    const int32_t spawnY = kScreenHeight / 2;
    char name[48];
    std::snprintf(name, sizeof(name), "scene/Opponents%d.xml", GetSceneId());
    XmlDoc catalogue(name, true, &context_.GetConfig());
    if (!catalogue.IsLoaded())
        return;
    int index = 0;
    for (XmlNode item : catalogue.ElementsByTagName("item")) {
        if (index++ != k)
            continue;
        std::unique_ptr<Opponent> actor = MakeActor(XmlDoc::Attribute(item, "name"), spawnX, spawnY, dir);
        if (!actor)
            return;
        Opponent* added = InsertAtFront(std::move(actor));
        transients_.insert(transients_.begin(), added);
        GroundActor(*added, true);
        added->Reset();
        added->SetActive(true);
        return;
    }
}
