// The opponents' per-tick behaviour: waking, chasing, patrolling, shooting, the helper's walk, the traps'
// sequences and what happens when an animation ends.
#include <cstdlib>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "actors/OpponentKinds.h"
#include "anim/Animation.h"
#include "anim/FrameClock.h"
#include "anim/Layer.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

using opponent_kinds::EdgeRule;
using opponent_kinds::EndRule;
using opponent_kinds::Pursuit;
using opponent_kinds::TouchEffect;
using S = OpponentState;

namespace {

constexpr int32_t kScreenWidth = 800;
// How far past the screen edge the leaving rescuer's reference point goes before it is gone from sight.
constexpr int32_t kHelperGone = 100;

}  // namespace

// An animation the description lacks is not started, and the one that plays keeps going.
bool Opponent::Start(const std::string& name) {
    // SetAnimation only queues a request while playing_ is true, so clearing it first makes the
    // switch immediate. SetAnimation sets it again only when it finds the animation, which makes
    // playing_ the test of success here.
    const bool wasPlaying = playing_;
    playing_ = false;
    SetAnimation(name, dir_ != 0, true);
    if (!playing_) {
        playing_ = wasPlaying;
        return false;
    }
    // Tells Update that the due frame it worked out beforehand belongs to the animation just
    // replaced.
    started_ = true;
    return true;
}

// Changes the heading only. The picture is mirrored when the next SetAnimation gets the new dir_,
// so callers turn first and start the animation afterwards.
void Opponent::Turn() {
    dir_ = dir_ == 0 ? 1 : 0;
}

// Works only when the clock reaches another frame. Edges and behaviour come before the move, so
// the move already follows the heading chosen in this tick. True reports a guard's shot, a rescuer
// gone from sight or an object finished by the end of its animation.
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
    // Frames count from 0, so with 6 frames a due frame of 6 or more is past the end. When
    // EndOfAnimation returns false it has restarted the clock, and frame 0 is the one to show.
    if (frame >= current_->FrameCount()) {
        bool result = false;
        if (EndOfAnimation(result))
            return result;
        frame = 0;
    }
    // Set before HelperStep and MoveByFrame, which both read it.
    frameIndex_ = frame;
    if (traits_->pursuit == Pursuit::Rescue && HelperStep())
        return true;
    if (!MoveByFrame())
        return false;
    if (traits_->pursuit == Pursuit::Chase) {
        AnimationFrame current;
        CurrentFrame(current);
        bool blockedLeft = false;
        bool blockedRight = false;
        // The contact test works in screen coordinates, so the scroll offset comes off x_.
        BarrierContact(Point{x_ - OffsetX(), y_}, current, facing_, blockedLeft, blockedRight, true);
        if ((!facing_ && blockedRight) || (facing_ && blockedLeft)) {
            // Cleared so that SetAnimation restarts the same animation mirrored at once instead of
            // queueing it.
            playing_ = false;
            Turn();
            SetAnimation(current_->Name(), dir_ != 0, true);
            return false;
        }
    }
    if (traits_->pursuit == Pursuit::Guard && state_ == S::Attacking) {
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
    switch (traits_->edge) {
        case EdgeRule::Ignore:
            return EdgeStep::Stay;
        case EdgeRule::TurnBack:
            // Only an opponent still heading outwards turns. At x_ -5 with dir_ 0 it is already
            // coming back, and another turn would send it out again.
            if ((x_ < 0 && dir_ != 0) || (x_ > width && dir_ == 0)) {
                Turn();
                state_ = traits_->edgeState;
                Start(traits_->edgeAnimation);
                return EdgeStep::Turned;
            }
            return EdgeStep::Stay;
        case EdgeRule::Vanish:
            break;
    }
    visible_ = false;
    if (current_)
        current_->StopSound();
    return EdgeStep::Vanished;
}

void Opponent::Behave() {
    switch (traits_->pursuit) {
        case Pursuit::Patrol:
            // With a home of 500 and an ownParam_ of 120, x_ 620 is still within reach and 621 is
            // not. Only Idle is tested, so a strike is not cut short.
            if (state_ == S::Idle && std::abs(homeX_ - x_) > ownParam_)
                TurnHome("idle");
            break;
        case Pursuit::Guard: {
            const int32_t d = DistanceToHero();
            const bool facesHero = (d <= 0) == (dir_ != 0);
            if (hero_ && facesHero && std::abs(d) < ownParam_ && state_ == S::Idle && !hero_->IsDying()) {
                state_ = S::Attacking;
                Start("attack");
            }
            break;
        }
        case Pursuit::Chase: {
            const int32_t d = DistanceToHero();
            if (hero_ && state_ == S::Idle && std::abs(d) < ownParam_) {
                state_ = S::Attacking;
                dir_ = d > 0 ? 0 : 1;
                Start("attack");
            }
            // Not an else branch: a chaser woken just above is tested in the same call. Its row
            // has no step out of Attacking, so it goes on running after the Hero has left its
            // range.
            if (state_ == S::Attacking && std::abs(homeX_ - x_) > ownParam_)
                TurnHome("attack");
            break;
        }
        case Pursuit::None:
        case Pursuit::Rescue:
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
    if (state_ != S::Attacking || traits_->pursuit != Pursuit::Chase || !behaviour_.special || !hero_)
        return;
    AnimationFrame frame;
    // MoveByFrame sets the new frame later, so this reads the frame shown before this tick, or the
    // first one of an animation just started.
    if (!CurrentFrame(frame) || !frame.stop)
        return;
    if (platform::Random() % 3 != 1)
        return;
    const int32_t d = DistanceToHero();
    const bool heroMirrored = hero_->Facing();
    const bool faceEachOther = (dir_ != 0 && heroMirrored && d < 0) || (dir_ == 0 && !heroMirrored && d > 0);
    const int32_t away = std::abs(d);
    const int32_t half = depth_ / 2;
    // With a depth_ of 80, half is 40 and the Hero must be 41 to 119 away.
    if (faceEachOther && depth_ - half < away && away < depth_ + half && !hero_->IsDyingOrBlinking()) {
        state_ = S::SpecialAttack;
        Start("attackdead");
    }
}

// True when Update is to return at once with result; false to loop from frame 0.
bool Opponent::EndOfAnimation(bool& result) {
    result = false;
    // Tested first, so that death follows its own rules whatever end rule the row names.
    if (state_ == S::Dying)
        return EndOfDeath(result);
    switch (traits_->end) {
        case EndRule::Vanish:
            visible_ = false;
            playing_ = false;
            result = true;
            return true;
        case EndRule::TrapSequence:
            return SuperTrapStep();
        case EndRule::Steps:
            break;
    }
    // "shoot" goes from Attacking to Waiting, and at the next end from Waiting to Idle. Unused
    // entries have a null animation and are skipped. Turn comes before Settle because Settle
    // starts the animation with the current dir_.
    for (const opponent_kinds::EndStep& step : traits_->steps) {
        if (step.animation == nullptr || step.from != state_)
            continue;
        if (step.turns)
            Turn();
        return Settle(step.to, step.animation);
    }
    if (traits_->coolsDown)
        --cooldown_;
    Loop();
    return false;
}

// Killed and hidden for the rest of the run, or (a removable object or a catcher) done for good.
bool Opponent::EndOfDeath(bool& result) {
    const bool catches = traits_->touch == TouchEffect::Catch;
    if (!catches && !behaviour_.removable) {
        visible_ = false;
        current_->StopSound();
        return true;
    }
    // The catcher's row leaves deletedAfterDeath false, so it reaches the next branch and returns
    // to Idle, ready to catch again. Other removable kinds stop where they are, still visible.
    if (traits_->deletedAfterDeath) {
        visible_ = false;
        playing_ = false;
        soundEnabled_ = false;
        result = true;
    } else if (catches) {
        state_ = S::Idle;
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

void Opponent::Loop() {
    // Without a new start time the due frame would stay past the end on every later tick.
    startTime_ = context_.Clock().Now();
    PlayCurrentSound();
}

bool Opponent::Settle(OpponentState state, const std::string& name) {
    // The state changes even if the animation is missing. The old one then stays past its end, so
    // the next Update handles an end in the new state: a "shoot" without "wait" passes through
    // Waiting to Idle.
    state_ = state;
    Start(name);
    return true;
}

bool Opponent::SuperTrapStep() {
    switch (state_) {
        case S::TrapClosing:
            return Settle(S::TrapHolding, "loop");
        case S::TrapHolding:
            // An even draw opens the trap and an odd one plays "loop" once more, so the captivity
            // has no fixed length.
            if (platform::Random() % 2 == 0)
                return Settle(S::TrapOpening, "end");
            return Settle(S::TrapHolding, "loop");
        case S::TrapOpening:
            state_ = S::Idle;
            if (hero_) {
                // Let go out of the trap's reach, or it would swallow him again at once.
                NoteAsDanger();
                hero_->MoveOutOfReach();
                hero_->Respawn(dir_ != 0);
            }
            Start("idle");
            return true;
        default:
            Loop();
            return false;
    }
}

bool Opponent::HelperStep() {
    // Here ownParam_ is a position on the level, not a distance as it is for the other pursuits.
    if (state_ == S::HelperComing && ((dir_ != 0 && x_ > ownParam_) || (dir_ == 0 && x_ < ownParam_))) {
        state_ = S::HelperRescuing;
        Start("help");
    } else if (state_ == S::HelperRescuing && frameIndex_ >= current_->Box().left) {
        // The box's left value serves as a frame number: with 4, the Hero is started from frame 4
        // of "help" onwards.
        if (hero_)
            hero_->StartOnce(name_);
    } else if (state_ == S::HelperLeaving &&
               (x_ > OffsetX() + kScreenWidth + kHelperGone || x_ < OffsetX() - kHelperGone)) {
        // With OffsetX() at 1000, this is reached once x_ is above 1900 or below 900.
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
    // The sign depends on dir_: a moveX of -5 takes x_ from 100 to 105 when dir_ is 0, and to 95
    // otherwise.
    x_ = dir_ == 0 ? x_ - frame.moveX : x_ + frame.moveX;
    y_ += frame.moveY;
    return true;
}
