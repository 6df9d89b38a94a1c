#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "anim/Actor.h"
#include "platform/Geometry.h"

class Layer;
class Sound;
class HeroEvents;

// The player's character, driven by the KeyMask. Its x is a screen column and y a height above the
// screen's bottom edge; the camera scrolls the level under it. The pictures look left as stored, so the
// mirror flag (keyFacing 1) means facing right. Energy is counted in quarter hearts.
class Hero : public Actor {
  public:
    static constexpr int32_t kMaxEnergy = 20;
    static constexpr int32_t kIdleDelay = 7000;
    static constexpr int32_t kStepLimit = 10;
    static constexpr int32_t kRecentreStep = 7;
    // After a lost heart the Hero stands at least this far from what cost it, safe for a while.
    static constexpr int32_t kSafeDistance = 150;
    static constexpr int32_t kSafeBlinkMs = 2000;
    // The three countdowns that items set, as indexes of Timer and SetTimer.
    enum TimerSlot : int { kNoJumpTimer = 0, kFrozenTimer = 1, kSlowedTimer = 2 };

    Hero(GameContext& context, const std::string& fileName, int32_t x, int32_t y, Layer* layer);
    ~Hero() override;

    // The World the Hero asks for the helper, the scene music volume and scrolling. Without one the game
    // controller's World is used, and without that the work layer is scrolled directly.
    void SetEvents(HeroEvents* events) { events_ = events; }

    // Run control.
    void Reset(int32_t x);
    // One tick; false when the World should move nothing else this tick.
    bool Tick(uint32_t keys);
    void SecondTick();

    // Tallies.
    void SetEnergy(int32_t v) { energy_ = v; }
    int32_t Energy() const { return energy_; }
    int32_t Score() const { return score_; }
    int32_t Medals() const { return medals_; }
    int32_t Seconds() const { return seconds_; }
    void SetSeconds(int32_t v) { seconds_ = v; }
    int32_t Timer(int i) const;
    int32_t TimerStart(int i) const;
    void SetTimer(int i, int32_t v);
    void SetKeyFacing(int32_t v) { keyFacing_ = v; }
    int32_t KeyFacing() const { return keyFacing_; }
    bool AddEnergy(int32_t v);
    void AddMedal() { ++medals_; }
    void AddScore(int32_t v) { score_ += v; }

    // State.
    bool IsDying() const { return dying_; }
    bool IsControllable() const { return controllable_; }
    bool IsDyingOrBlinking() const { return dying_ || blinking_; }
    bool IsBlinking() const { return blinking_; }
    bool IsFalling() const { return falling_; }
    bool IsFinishing() const { return finishing_; }
    bool IsIdling() const { return idling_; }
    bool IsMoving() const { return moving_; }
    bool IsJumpMoving() const { return jumpMoving_; }
    bool IsRecentring() const { return recentring_; }
    bool DeathStarted() const { return deathStarted_; }
    int32_t FallTarget() const { return fallTarget_; }
    int32_t RecentreRemaining() const { return recentreRemaining_; }
    int32_t Margin() const { return margin_; }
    // Standing over a barrier: the foot probe found a barrier's top under him rather than the ground.
    bool InFront() const { return !overGround_; }

    // What opponents and items do to the Hero. With no damage set, hits still flash and sound but take
    // nothing, and a heart the catcher takes is not lost: he flashes instead, and catchers let him be
    // while he does.
    void SetNoDamage(bool noDamage) { noDamage_ = noDamage; }
    bool NoDamage() const { return noDamage_; }
    void Hit(bool nonLethal, int32_t damage, bool force);
    void LoseHeart();
    bool IsAttacking() const;
    void MarkHitDone() { hitDone_ = true; }
    bool HitDone() const { return hitDone_; }
    void StartOnce(const std::string& name);
    void StartBreakDown();
    void StartFinish();
    void Disable();
    // The level span of the opponent touching the Hero now: a heart lost to it sends him out of its reach.
    void NoteDanger(int32_t left, int32_t right);
    // Nothing hurts him, not even a forced hit, while he blinks after coming back from a lost heart.
    bool IsSafe() const { return blinking_ && safeBlink_; }
    // Puts the Hero's feet on the nearest surface under him (the start of a run).
    void StandOnGround();
    // Puts him out of reach of the opponent noted last and makes him safe for a while.
    void MoveOutOfReach();

    // Movement and camera.
    bool MoveByFrame();
    // p, above and below may be adjusted; true when the Hero may take the new x.
    bool ResolveMove(Point& p, int32_t& above, int32_t& below, bool skipSides);
    // True when the Hero's screen x should change, false when the level was scrolled instead.
    bool CameraFollow(int32_t x, int32_t y);
    // True when it changed nothing.
    bool FootingCheck(const std::string& name, int32_t x, int32_t y, int32_t above, int32_t below);
    void StartRecentre(int32_t distance);
    void Respawn(bool facing);
    Rect BodyRect() const;

    bool OnAnimation(std::string& name, bool facing) override;
    bool Update() override;

    void SaveRun(RunRecord& record) const override;
    bool RestoreRun(RunRecord& record) override;

  private:
    void KeyboardControl(uint32_t keys);
    void StartIdleIfDue(uint32_t now);
    void UpdateBlinking(uint32_t now);
    void EndOfAnimation();
    // True when a queued request was applied and Update must return at once.
    bool StopRule(int32_t above, int32_t below);
    // False when the recentring ended in this step.
    bool RecentreStep();
    void RestoreControl();
    void LoseGame();
    void ReportRun(int result);
    void PlayCollisionSound();
    bool JumpBlocked(const std::string& name, bool facing);
    // Whether the feet, moving down from fromY to toY at x, pass a barrier's top; its height in top.
    bool BarrierTopCrossed(int32_t x, int32_t fromY, int32_t toY, int32_t& top) const;
    void LandOnBarrier(int32_t top);
    // Whether a step of the given facing from where he stands meets a level edge, a barrier or a wall.
    bool SideBlocked(bool facing);
    // Screen columns of the body (the frame's box) with the reference point at x.
    void BodyExtent(const AnimationFrame& frame, int32_t x, bool facing, int32_t& left, int32_t& right) const;
    // A move along the ground that would lift him more than a step: a wall he must jump.
    bool IsWall(int32_t above, int32_t nx) const;
    bool IsGroundMove() const;
    bool FacesWall(const AnimationFrame& frame, Point p, bool facing) const;
    // Keeps the body inside the level; false when it cannot move at all that way.
    bool KeepInsideLevel(const AnimationFrame& frame, Point& p) const;
    bool StartStrikeAtOnce();
    void MoveAwayFromDanger();
    // Level x (reference point) of a standing place free of barriers and out of the danger's reach; the
    // height of its surface in y.
    bool FindSafeSpot(int32_t from, int32_t direction, int32_t& levelX, int32_t& y);
    void PlaceAtLevel(int32_t levelX, int32_t y);
    void StartSafeBlink();

    int32_t ViewX() const;
    void ScrollView(int32_t dx);

    HeroEvents* events_ = nullptr;
    int32_t margin_ = 400;
    int32_t keyFacing_ = 0;
    bool falling_ = false;
    bool jumpMoving_ = false;
    bool moving_ = false;
    int32_t fallTarget_ = 0;
    bool blinking_ = false;
    uint32_t blinkUntil_ = 0;
    uint32_t idleSince_ = 0;
    int32_t energy_ = 0;
    int32_t medals_ = 0;
    int32_t score_ = 0;
    int32_t seconds_ = 0;
    std::array<int32_t, 3> timers_{};
    std::array<int32_t, 3> timerStart_{};
    bool dying_ = false;
    bool deathStarted_ = false;
    bool controllable_ = true;
    bool onceStarted_ = false;
    bool finishing_ = false;
    bool idling_ = false;
    bool hitDone_ = false;
    int32_t recentreRemaining_ = 0;
    bool recentring_ = false;
    uint32_t recentreTime_ = 0;
    // Distances of the last foot probe as ResolveMove left them, for the stop rule.
    int32_t lastAbove_ = 0;
    int32_t lastBelow_ = 0;
    bool wrapped_ = false;
    bool runReported_ = false;
    bool noDamage_ = false;
    bool safeBlink_ = false;
    // The opponent that touched him last, and the one that cost the current heart (level columns).
    bool dangerKnown_ = false;
    int32_t dangerLeft_ = 0;
    int32_t dangerRight_ = 0;
    bool heartDangerKnown_ = false;
    int32_t heartDangerLeft_ = 0;
    int32_t heartDangerRight_ = 0;
    std::unique_ptr<Sound> collisionSound_;
};
