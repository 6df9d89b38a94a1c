/*
 * Turns the held keys into animations of the player's character and runs his energy, timers,
 * idling, blinking, death and end of run. Tick feeds KeyboardControl, which requests an animation,
 * and then Update, which advances the frame by the clock, moves him through MoveByFrame and lets
 * StopRule apply the queued request at a stop frame or when the animation wraps. Clearing playing_
 * before SetAnimation makes a change happen at once instead of being queued. Hit and LoseHeart
 * lower energy_, and dying_, finishing_ and controllable_ decide what input and later hits may
 * still do.
 */
#include "actors/Hero.h"

#include <algorithm>
#include <cstdio>

#include "actors/HeroEvents.h"
#include "anim/FrameClock.h"
#include "audio/SoundSystem.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

namespace {

constexpr int32_t kBlinkAfterHeartLoss = 500;
constexpr int32_t kBlinkAfterHit = 2000;
// With no damage a mine's effect (no jumping, frozen, slowed) only shows: it lasts at most this long.
constexpr int32_t kSparedEffectSeconds = 1;
constexpr uint32_t kBlinkPeriod = 200;
constexpr uint32_t kBlinkShown = 100;
constexpr int kIdleAnimations = 5;
constexpr int kRunLost = 0;
constexpr int kRunWon = 1;
constexpr int32_t kStartHeight = 700;

constexpr uint32_t kDown = 0x02;
constexpr uint32_t kLeft = 0x04;
constexpr uint32_t kRight = 0x08;
constexpr uint32_t kUp = 0x10;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kShift = 0x80;

// What a key combination asks for. facing and moving: -1 keeps the current value.
struct KeyCommand {
    uint32_t keys;
    const char* animation;
    int facing;
    int moving;
    bool strike;
};

// Masks are matched whole, so a combination works only if it has its own row. Left with Right
// (0x0c) has none: KeyboardControl then requests nothing and keeps the facing.
constexpr KeyCommand kKeyCommands[] = {
    {0, "default", -1, -1, false},
    {kDown, "down", -1, 0, false},
    {kLeft, "walk", 0, 1, false},
    {kRight, "walk", 1, 1, false},
    {kDown | kLeft, "walk_down", 0, 0, false},
    {kShift | kDown | kLeft, "walk_down", 0, 0, false},
    {kDown | kRight, "walk_down", 1, 0, false},
    {kShift | kDown | kRight, "walk_down", 1, 0, false},
    {kUp, "jump", -1, 0, false},
    {kUp | kLeft, "walk_jump", 0, 1, false},
    {kUp | kRight, "walk_jump", 1, 1, false},
    {kSpace, "udar", -1, 0, true},
    {kSpace | kLeft, "udar", 0, 1, true},
    {kSpace | kRight, "udar", 1, 1, true},
    {kShift, "default", -1, -1, false},
    {kShift | kLeft, "run", 0, 1, false},
    {kShift | kRight, "run", 1, 1, false},
    {kShift | kUp, "salto", -1, 0, false},
    {kShift | kUp | kLeft, "run_salto", 0, 1, false},
    {kShift | kUp | kRight, "run_salto", 1, 1, false},
};

const KeyCommand* FindKeyCommand(uint32_t keys) {
    for (const KeyCommand& command : kKeyCommands) {
        if (command.keys == keys)
            return &command;
    }
    return nullptr;
}

// Hearts begun, counting a part-filled one.
int32_t StartedHearts(int32_t energy) {
    return energy / 4 + (energy % 4 > 0 ? 1 : 0);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Clock comparisons that survive the millisecond clock wrapping.
bool Reached(uint32_t now, uint32_t moment) {
    // The unsigned difference is read as signed: with moment 0xFFFFFFF0 and now 5 it is 21, so the
    // moment has passed although now is the smaller number. This holds while the two lie less than
    // 2^31 ms (about 24 days) apart.
    return static_cast<int32_t>(now - moment) >= 0;
}

}  // namespace

Hero::Hero(GameContext& context, const std::string& fileName, int32_t x, int32_t y, Layer* layer)
    : Actor(context, fileName, x, y, layer, "") {
    SoundSystem* system = context_.Sound();
    // Without a sound system collisionSound_ stays null, which PlayCollisionSound and the
    // destructor test for.
    if (system)
        collisionSound_ = system->CreateSound(context_.GetConfig().WavFolder() + "collision.wav");
    overGround_ = true;
    Reset(0);
}

// Defined here because the header only forward-declares Sound, and unique_ptr needs the complete
// type to delete it.
Hero::~Hero() {
    if (collisionSound_)
        collisionSound_->Stop();
}

// Starts a run at screen column x. energy_, keyFacing_ and noDamage_ are not touched, so whoever
// starts the run sets them apart from this call.
void Hero::Reset(int32_t x) {
    medals_ = score_ = seconds_ = 0;
    timers_.fill(0);
    timerStart_.fill(0);
    onceStarted_ = idling_ = recentring_ = finishing_ = dying_ = deathStarted_ = false;
    falling_ = jumpMoving_ = moving_ = false;
    blinking_ = false;
    safeBlink_ = false;
    dangerKnown_ = heartDangerKnown_ = false;
    runReported_ = false;
    x_ = x;
    y_ = kStartHeight;
    margin_ = context_.GetConfig().ScreenWidth() / 2;
    idleSince_ = context_.Clock().Now();
    pendingName_ = "default";
    controllable_ = true;
    playing_ = false;
    SetAnimation("default", false, true);
}

bool Hero::Tick(uint32_t keys) {
    // The step that ends the recentring also gives control back, and the tick stops there; keys
    // count again from the next one.
    if (recentring_ && !RecentreStep())
        return false;
    const uint32_t now = context_.Clock().Now();
    if (keys != 0) {
        idleSince_ = now;
        idling_ = false;
    } else {
        StartIdleIfDue(now);
    }
    KeyboardControl(keys);
    return Update();
}

void Hero::StartIdleIfDue(uint32_t now) {
    // The unsigned subtraction keeps the idle time right when the clock wraps. Without the idling_
    // test a new idle animation would be requested every time the delay ran out during a long one.
    if (!controllable_ || dying_ || idling_ || now - idleSince_ <= static_cast<uint32_t>(kIdleDelay))
        return;
    const int n = platform::Random() % kIdleAnimations + 1;
    idleSince_ = now;
    idling_ = true;
    char name[16];
    std::snprintf(name, sizeof(name), "idle%d", n);
    SetAnimation(name, keyFacing_ != 0, true);
}

void Hero::SecondTick() {
    ++seconds_;
    for (int32_t& timer : timers_) {
        if (timer > 0)
            --timer;
    }
}

int32_t Hero::Timer(int i) const {
    return i >= 0 && i < 3 ? timers_[i] : 0;
}

int32_t Hero::TimerStart(int i) const {
    return i >= 0 && i < 3 ? timerStart_[i] : 0;
}

// Keeps the starting value beside the countdown: SecondTick lowers only timers_, so TimerStart
// still tells how long the effect was set for.
void Hero::SetTimer(int i, int32_t v) {
    if (i < 0 || i >= 3)
        return;
    if (noDamage_)
        v = std::min(v, kSparedEffectSeconds);
    timers_[i] = v;
    timerStart_[i] = v;
}

void Hero::KeyboardControl(uint32_t keys) {
    if (!controllable_ || falling_ || dying_)
        return;
    // A queued finish must not be replaced by a later key: the run would never end.
    if (finishing_ && pendingSet_ && pendingName_ == "finish")
        return;
    if (timers_[kFrozenTimer] > 0) {
        SetAnimation("default", keyFacing_ != 0, true);
        return;
    }
    // Dropping the Up bit turns a jump into its ground counterpart: Shift, Up and Left (0x94)
    // become Shift and Left (0x84), which is "run".
    if (timers_[kNoJumpTimer] > 0)
        keys &= ~kUp;
    const KeyCommand* command = FindKeyCommand(keys);
    if (!command)
        return;
    // With no keys the table asks for "default", which would cut off the idle animation that
    // StartIdleIfDue has just begun.
    if (keys == 0 && idling_)
        return;
    // A new strike may hit again; MarkHitDone sets the flag once the blow has been counted.
    if (command->strike)
        hitDone_ = false;
    if (command->facing >= 0)
        keyFacing_ = command->facing;
    if (command->moving >= 0)
        moving_ = command->moving != 0;
    const std::string animation = command->animation;
    // Walking on the spot against a wall or the level's edge: he stands and faces it instead.
    if ((animation == "walk" || animation == "run" || animation == "walk_down") &&
        SideBlocked(keyFacing_ != 0)) {
        SetAnimation(animation == "walk_down" ? "down" : "default", keyFacing_ != 0, true);
        return;
    }
    if (command->strike && StartStrikeAtOnce())
        playing_ = false;
    SetAnimation(animation, keyFacing_ != 0, true);
}

// The strike cuts into standing, walking and running rather than waiting for their next stop frame, so
// that it lands right after the key.
bool Hero::StartStrikeAtOnce() {
    if (!current_ || !playing_ || falling_)
        return false;
    const std::string& name = current_->Name();
    return name == "default" || name == "walk" || name == "run" || name == "down" || name == "walk_down" ||
           Contains(name, "idle");
}

bool Hero::Update() {
    const uint32_t now = context_.Clock().Now();
    UpdateBlinking(now);
    if (!playing_ || !current_)
        return false;
    // Slowed, the animation runs at half its rate, and since movement comes with the frames he
    // also covers ground at half speed.
    const bool slowed = timers_[kSlowedTimer] > 0;
    const int32_t fullRate = current_->FrameRate();
    const int32_t rate = slowed ? fullRate / 2 : fullRate;
    const int32_t f = anim::ClockFrame(now, startTime_, rate);
    if (f == frameIndex_) {
        // While slowed the World keeps its pace on the full-rate frame changes.
        return slowed && anim::ClockFrame(now, startTime_, fullRate) == 2 * f;
    }
    // Out of control he keeps his frame and place, but true still lets the World move everything
    // else.
    if (!controllable_)
        return true;
    // Past the last frame the animation restarts from frame 0 with a fresh start time.
    // EndOfAnimation may replace it, so MoveByFrame below has to look at current_ anew.
    wrapped_ = f >= current_->FrameCount();
    if (!wrapped_) {
        frameIndex_ = f;
    } else {
        frameIndex_ = 0;
        startTime_ = now;
        EndOfAnimation();
    }
    if (!MoveByFrame())
        return false;
    AnimationFrame frame;
    // Requests wait for a stop frame or the wrap, so a jump is not cut off in mid-air. The probe
    // distances are those MoveByFrame has just stored.
    if (CurrentFrame(frame) && (frame.stop || wrapped_))
        StopRule(lastAbove_, lastBelow_);
    return true;
}

void Hero::UpdateBlinking(uint32_t now) {
    if (!blinking_ || !controllable_)
        return;
    // Testing the end first keeps blinkUntil_ - now from wrapping below zero in the other branch.
    // With 1950 ms left the remainder is 150 and he is hidden; with 1900 it is 100 and he is
    // shown.
    if (Reached(now, blinkUntil_)) {
        blinking_ = false;
        safeBlink_ = false;
        visible_ = true;
    } else {
        visible_ = (blinkUntil_ - now) % kBlinkPeriod <= kBlinkShown;
    }
}

// Chains the animations that follow one another without a key. After a lost heart the order is
// "umer", "sit", a help animation, "up" and "default". The name is copied because SetAnimation may
// change current_.
void Hero::EndOfAnimation() {
    const std::string name = current_->Name();
    const bool facing = pendingFacing_;
    if (dying_) {
        if (name == "umer") {
            playing_ = false;
            SetAnimation("sit", facing, true);
            // Lets StartOnce through one more time while he sits.
            onceStarted_ = false;
            // Moved before SpawnHelper is called, so that the helper is sent to the place where he
            // now sits.
            MoveAwayFromDanger();
            if (events_)
                events_->SpawnHelper(x_, y_, facing);
        } else if (Contains(name, "help")) {
            playing_ = false;
            SetAnimation("up", facing, true);
        } else if (name == "up") {
            // Only here does dying_ end: hits and keys are refused until he is up, and the safe
            // blink takes over at once.
            dying_ = deathStarted_ = false;
            playing_ = false;
            idleSince_ = context_.Clock().Now();
            SetAnimation("default", facing, true);
            StartSafeBlink();
        }
        return;
    }
    if (finishing_) {
        if (name == "finish")
            ReportRun(kRunWon);
        return;
    }
    if (name == "jump" || name == "salto" || name == "walk_jump" || name == "run_salto") {
        playing_ = false;
        idleSince_ = context_.Clock().Now();
        SetAnimation("default", facing, true);
    } else if (Contains(name, "idle") || name == "break_down") {
        if (events_)
            events_->SetSceneMusicVolume(context_.GetConfig().Volume2());
        playing_ = false;
        idling_ = false;
        idleSince_ = context_.Clock().Now();
        SetAnimation("default", facing, true);
    }
}

// Footing comes first, then death, then the queued request. A Hero with no ground under him
// therefore falls before anything else may start.
bool Hero::StopRule(int32_t above, int32_t below) {
    if (!FootingCheck(current_->Name(), x_, y_, above, below))
        return false;
    // Hit only marks him as dying. The death animation waits for a stop with ground under him, and
    // deathStarted_ keeps it from starting again at the next stop.
    if (dying_ && !falling_ && !deathStarted_) {
        deathStarted_ = true;
        playing_ = false;
        SetAnimation("umer", pendingFacing_, true);
        timers_.fill(0);
        timerStart_.fill(0);
        return false;
    }
    if (!pendingSet_)
        return false;
    playing_ = false;
    frameIndex_ = 0;
    current_->SetFrame(0);
    SetAnimation(pendingName_, pendingFacing_, true);
    return true;
}

bool Hero::AddEnergy(int32_t v) {
    int32_t result = energy_;
    // A gain of 2 only fills the heart already begun: 5 becomes 7, 7 becomes 8 and 8 stays 8.
    // Other gains are added whole, and false is returned only if the sum had to be cut to
    // kMaxEnergy.
    if (v == 2) {
        if (energy_ % 4 != 0)
            result = 4 * (energy_ / 4) + std::min(energy_ % 4 + 2, 4);
    } else {
        result = energy_ + v;
    }
    if (result > kMaxEnergy) {
        energy_ = kMaxEnergy;
        return false;
    }
    energy_ = result;
    return true;
}

void Hero::Hit(bool nonLethal, int32_t damage, bool force) {
    // force gets through an ordinary blink, but not through the safe one, nor through dying or
    // finishing.
    if ((blinking_ && !force) || IsSafe() || dying_ || finishing_)
        return;
    const uint32_t now = context_.Clock().Now();
    idling_ = false;
    idleSince_ = now;
    PlayCollisionSound();
    if (noDamage_)
        damage = 0;
    const int32_t old = energy_;
    energy_ -= damage;
    if (energy_ <= 0) {
        energy_ = 0;
        LoseGame();
        return;
    }
    // From 9 quarters a damage of 1 leaves 8: three hearts begun become two, and he dies. From 8
    // it leaves 7, still two hearts begun, and he only blinks.
    if (!nonLethal && StartedHearts(energy_) < StartedHearts(old)) {
        // Copied now, since another opponent may overwrite the noted span before "umer" ends and
        // MoveAwayFromDanger reads it.
        heartDangerKnown_ = dangerKnown_;
        heartDangerLeft_ = dangerLeft_;
        heartDangerRight_ = dangerRight_;
        dying_ = true;
        blinking_ = true;
        blinkUntil_ = now + kBlinkAfterHeartLoss;
        return;
    }
    blinking_ = true;
    blinkUntil_ = now + kBlinkAfterHit;
}

void Hero::LoseHeart() {
    // Spared, he flashes as after a hit and has that long to get out of what caught him.
    if (noDamage_) {
        blinking_ = true;
        blinkUntil_ = context_.Clock().Now() + kBlinkAfterHit;
        return;
    }
    // Takes the rest of a begun heart or else a whole one: 9 becomes 8, and 8 becomes 4.
    if (energy_ % 4 == 0)
        energy_ -= 4;
    else
        energy_ = energy_ / 4 * 4;
    if (energy_ <= 0) {
        energy_ = 0;
        LoseGame();
        return;
    }
    MoveOutOfReach();
}

void Hero::MoveOutOfReach() {
    heartDangerKnown_ = dangerKnown_;
    heartDangerLeft_ = dangerLeft_;
    heartDangerRight_ = dangerRight_;
    MoveAwayFromDanger();
    StartSafeBlink();
}

void Hero::NoteDanger(int32_t left, int32_t right) {
    dangerKnown_ = true;
    dangerLeft_ = left;
    dangerRight_ = right;
}

void Hero::StartSafeBlink() {
    blinking_ = true;
    safeBlink_ = true;
    blinkUntil_ = context_.Clock().Now() + kSafeBlinkMs;
}

void Hero::LoseGame() {
    finishing_ = true;
    ReportRun(kRunLost);
}

void Hero::ReportRun(int result) {
    // The end of a run is told once: a looping finish must not open a second dialog.
    if (runReported_)
        return;
    runReported_ = true;
    if (events_)
        events_->RunFinished(result);
}

void Hero::PlayCollisionSound() {
    if (!collisionSound_)
        return;
    collisionSound_->SetVolume(context_.GetConfig().Volume1());
    collisionSound_->Stop();
    collisionSound_->Play(false);
}

bool Hero::IsAttacking() const {
    // Frames 0 to 6 are the wind-up and do not count as an attack.
    return current_ && current_->Name() == "udar" && frameIndex_ >= 7;
}

void Hero::StartOnce(const std::string& name) {
    if (onceStarted_)
        return;
    playing_ = false;
    SetAnimation(name, pendingFacing_, true);
    onceStarted_ = true;
}

void Hero::StartBreakDown() {
    if (current_ && current_->Name() == "break_down")
        return;
    playing_ = false;
    SetAnimation("break_down", pendingFacing_, true);
}

void Hero::StartFinish() {
    idleSince_ = context_.Clock().Now();
    // Left queued on purpose of the running animation's stop rule: playing_ is not cleared, so a
    // jump or step is completed first.
    SetAnimation("finish", pendingFacing_, true);
    finishing_ = true;
}

void Hero::Disable() {
    controllable_ = false;
    visible_ = false;
}

// Everything a run changes in the Hero; his World, his margin and his sounds stay as they are.
void Hero::SaveRun(RunRecord& record) const {
    Actor::SaveRun(record);
    record.Put(keyFacing_, falling_, jumpMoving_, moving_, fallTarget_, blinking_, blinkUntil_, idleSince_,
               energy_, medals_, score_, seconds_, timers_, timerStart_, dying_, deathStarted_, controllable_,
               onceStarted_, finishing_, idling_, hitDone_, recentreRemaining_, recentring_, recentreTime_,
               lastAbove_, lastBelow_, wrapped_, runReported_, noDamage_, safeBlink_, dangerKnown_,
               dangerLeft_, dangerRight_, heartDangerKnown_, heartDangerLeft_, heartDangerRight_);
}

bool Hero::RestoreRun(RunRecord& record) {
    // The fields are taken in the order in which SaveRun puts them, so a new field belongs at the
    // same place in both lists. If the base class fails, none of the Hero's own fields is taken.
    return Actor::RestoreRun(record) &&
           record.Take(keyFacing_, falling_, jumpMoving_, moving_, fallTarget_, blinking_, blinkUntil_,
                       idleSince_, energy_, medals_, score_, seconds_, timers_, timerStart_, dying_,
                       deathStarted_, controllable_, onceStarted_, finishing_, idling_, hitDone_,
                       recentreRemaining_, recentring_, recentreTime_, lastAbove_, lastBelow_, wrapped_,
                       runReported_, noDamage_, safeBlink_, dangerKnown_, dangerLeft_, dangerRight_,
                       heartDangerKnown_, heartDangerLeft_, heartDangerRight_);
}
