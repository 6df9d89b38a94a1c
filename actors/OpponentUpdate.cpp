// The opponents' per-tick behaviour: waking, chasing, patrolling, shooting, the helper's walk, the traps'
// sequences and what happens when an animation ends.
#include <cstdlib>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Animation.h"
#include "anim/FrameClock.h"
#include "anim/Layer.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

namespace {

constexpr int32_t kScreenWidth = 800;
// How far past the screen edge the leaving rescuer's reference point goes before it is gone from sight.
constexpr int32_t kHelperGone = 100;

bool IsStartedItem(int32_t kind) {
    switch (kind) {
        case Opponent::kMina:
        case Opponent::kMina2:
        case Opponent::kFly:
        case Opponent::kSuspended:
        case Opponent::kBonus:
        case Opponent::kMedal:
            return true;
        default:
            return false;
    }
}

}  // namespace

// An animation the description lacks is not started, and the one that plays keeps going.
bool Opponent::Start(const std::string& name) {
    const bool wasPlaying = playing_;
    playing_ = false;
    SetAnimation(name, dir_ != 0, true);
    if (!playing_) {
        playing_ = wasPlaying;
        return false;
    }
    started_ = true;
    return true;
}

void Opponent::Turn() {
    dir_ = dir_ == 0 ? 1 : 0;
}

bool Opponent::Update() {
    if (!visible_ || !playing_ || !active_ || !current_)
        return false;
    int32_t frame = DueFrame();
    if (frame == frameIndex_)
        return false;
    started_ = false;
    if (CheckLevelEdges() == EdgeStep::Vanished)
        return false;
    Behave();
    TrySpecialAttack();
    // An animation started on the way runs from its own first frame.
    if (started_)
        frame = 0;
    if (frame >= current_->FrameCount()) {
        bool result = false;
        if (EndOfAnimation(result))
            return result;
        frame = 0;
    }
    frameIndex_ = frame;
    if (kind_ == kHelper && HelperStep())
        return true;
    if (!MoveByFrame())
        return false;
    if (kind_ == kMoving) {
        AnimationFrame current;
        CurrentFrame(current);
        bool blockedLeft = false;
        bool blockedRight = false;
        BarrierContact(Point{x_ - OffsetX(), y_}, current, facing_, blockedLeft, blockedRight, true);
        if ((!facing_ && blockedRight) || (facing_ && blockedLeft)) {
            playing_ = false;
            Turn();
            SetAnimation(current_->Name(), dir_ != 0, true);
            return false;
        }
    }
    if (kind_ == kShoot && state_ == 1) {
        AnimationFrame current;
        if (CurrentFrame(current) && current.stop) {
            shotPending_ = true;
            return true;
        }
    }
    return false;
}

Opponent::EdgeStep Opponent::CheckLevelEdges() {
    const int32_t width = context_.GetConfig().LevelWidth();
    if (x_ >= 0 && x_ <= width)
        return EdgeStep::Stay;
    switch (kind_) {
        case kHelper:
            return EdgeStep::Stay;
        case kMoving:
        case kFly:
            if ((x_ < 0 && dir_ != 0) || (x_ > width && dir_ == 0)) {
                Turn();
                state_ = kind_ == kFly ? 0 : 1;
                Start(kind_ == kFly ? "idle" : "attack");
                return EdgeStep::Turned;
            }
            return EdgeStep::Stay;
        default:
            visible_ = false;
            if (current_)
                current_->StopSound();
            return EdgeStep::Vanished;
    }
}

void Opponent::Behave() {
    switch (kind_) {
        case kFly:
            if (state_ == 0 && std::abs(homeX_ - x_) > ownParam_)
                TurnHome("idle");
            break;
        case kShoot: {
            const int32_t d = DistanceToHero();
            const bool facesHero = (d <= 0) == (dir_ != 0);
            if (hero_ && facesHero && std::abs(d) < ownParam_ && state_ == 0 && !hero_->IsDying()) {
                state_ = 1;
                Start("attack");
            }
            break;
        }
        case kMoving: {
            const int32_t d = DistanceToHero();
            if (hero_ && state_ == 0 && std::abs(d) < ownParam_) {
                state_ = 1;
                dir_ = d > 0 ? 0 : 1;
                Start("attack");
            }
            if (state_ == 1 && std::abs(homeX_ - x_) > ownParam_)
                TurnHome("attack");
            break;
        }
        default:
            break;
    }
}

// Only an opponent heading away from home turns: one already on its way back keeps its stride rather than
// restarting its animation on every frame until it is within reach again.
void Opponent::TurnHome(const std::string& name) {
    const int32_t homeward = homeX_ > x_ ? 0 : 1;
    if ((dir_ != 0 ? 1 : 0) == homeward)
        return;
    dir_ = homeward;
    Start(name);
}

void Opponent::TrySpecialAttack() {
    if (state_ != 1 || kind_ != kMoving || !isSuper_ || !hero_)
        return;
    AnimationFrame frame;
    if (!CurrentFrame(frame) || !frame.stop)
        return;
    if (platform::Random() % 3 != 1)
        return;
    const int32_t d = DistanceToHero();
    const bool heroMirrored = hero_->Facing();
    const bool faceEachOther = (dir_ != 0 && heroMirrored && d < 0) || (dir_ == 0 && !heroMirrored && d > 0);
    const int32_t away = std::abs(d);
    const int32_t half = depth_ / 2;
    if (faceEachOther && depth_ - half < away && away < depth_ + half && !hero_->IsDyingOrBlinking()) {
        state_ = 2;
        Start("attackdead");
    }
}

// True when Update is to return at once with result; false to loop from frame 0.
bool Opponent::EndOfAnimation(bool& result) {
    result = false;
    if (state_ == 3 && kind_ != kCatcher && name_ != "Button") {
        visible_ = false;
        current_->StopSound();
        return true;
    }
    if (state_ == 3) {
        if (IsStartedItem(kind_)) {
            visible_ = false;
            playing_ = false;
            soundEnabled_ = false;
            result = true;
        } else if (kind_ == kCatcher) {
            state_ = 0;
            Start("idle");
            if (hero_) {
                NoteAsDanger();
                hero_->LoseHeart();
            }
        } else {
            playing_ = false;
            result = true;
        }
        return true;
    }
    switch (kind_) {
        case kMina:
        case kMina2:
            if (state_ == 1)
                return Settle(0, "idle");
            break;
        case kMoving:
            if (isSuper_ && state_ == 2)
                return Settle(1, "attack");
            break;
        case kNoMoving:
        case kFly:
        case kSuspended:
            if (state_ == 1)
                return Settle(0, "idle");
            --cooldown_;
            break;
        case kShoot:
            if (state_ == 4)
                return Settle(0, "idle");
            if (state_ == 1)
                return Settle(4, "wait");
            break;
        case kBoom:
            visible_ = false;
            playing_ = false;
            result = true;
            return true;
        case kHelper:
            // Done, the rescuer turns round and goes back the way it came.
            if (state_ == 6) {
                Turn();
                return Settle(7, "walk");
            }
            break;
        case kSuper:
            return SuperTrapStep();
        default:
            break;
    }
    startTime_ = context_.Clock().Now();
    PlayCurrentSound();
    return false;
}

bool Opponent::Settle(int32_t state, const std::string& name) {
    state_ = state;
    Start(name);
    return true;
}

bool Opponent::SuperTrapStep() {
    switch (state_) {
        case 8:
            return Settle(9, "loop");
        case 9:
            if (platform::Random() % 2 == 0)
                return Settle(10, "end");
            return Settle(9, "loop");
        case 10:
            state_ = 0;
            if (hero_) {
                // Let go out of the trap's reach, or it would swallow him again at once.
                NoteAsDanger();
                hero_->MoveOutOfReach();
                hero_->Respawn(dir_ != 0);
            }
            Start("idle");
            return true;
        default:
            startTime_ = context_.Clock().Now();
            PlayCurrentSound();
            return false;
    }
}

bool Opponent::HelperStep() {
    if (state_ == 5 && ((dir_ != 0 && x_ > ownParam_) || (dir_ == 0 && x_ < ownParam_))) {
        state_ = 6;
        Start("help");
    } else if (state_ == 6 && frameIndex_ >= current_->Box().left) {
        if (hero_)
            hero_->StartOnce(name_);
    } else if (state_ == 7 && (x_ > OffsetX() + kScreenWidth + kHelperGone || x_ < OffsetX() - kHelperGone)) {
        visible_ = false;
        return true;
    }
    return false;
}

bool Opponent::MoveByFrame() {
    current_->SetFrame(frameIndex_);
    AnimationFrame frame;
    if (!current_->GetCurrentFrame(frame))
        return false;
    x_ = dir_ == 0 ? x_ - frame.moveX : x_ + frame.moveX;
    y_ += frame.moveY;
    return true;
}
