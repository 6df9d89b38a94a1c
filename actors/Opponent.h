#pragma once

#include <cstdint>
#include <string>

#include "anim/Actor.h"
#include "platform/Geometry.h"

class Animation;
class Hero;
class Layer;
class Sprite;
class Surface;

// Every placed object of a level other than a barrier: enemies, mines, bonuses, markers, the helper,
// projectiles and explosions. What it does comes from its kind, read from the description's type. It keeps
// scene coordinates: x from the level's left edge, y a height above the screen's bottom edge.
class Opponent : public Actor {
  public:
    enum Kind : int32_t {
        kMina = 0,
        kMina2 = 1,
        kMoving = 2,
        kNoMoving = 3,
        kShoot = 4,
        kBoom = 5,
        kFly = 6,
        kSuspended = 7,
        kBonus = 8,
        kMedal = 9,
        kPoints = 10,
        kTime = 11,
        kHelper = 12,
        kCatcher = 13,
        kSuper = 14,
        kStart = 15,
        kFinish = 16,
        // A type text that names none of the kinds: the object stays inert.
        kUnknown = 99,
    };

    // dir 0 faces right (pictures as stored), any other value faces left (mirrored).
    Opponent(GameContext& context, const std::string& fileName, int32_t x, int32_t y, int32_t dir,
             Layer* layer, const std::string& typeText);
    ~Opponent() override;

    // The kind code for a type text; kUnknown for a text that names none (and for "rndbonus", which is
    // resolved when an opponent is made).
    static int32_t KindFromType(const std::string& type);

    void Reset();
    void Reactivate();
    void Draw(Surface& surface) override;
    // The contact with the Hero that drawing finds, without drawing (a run simulated off screen).
    void MeetHero();
    // The current picture only: no touch of the Hero is checked and no hit flash shown.
    void DrawStill(Surface& surface) const;
    bool Update() override;
    void PlayCurrentSound() override;

    // Anything but the Hero leaves the opponent without one.
    void SetHero(Actor* hero);
    Hero* GetHero() const { return hero_; }
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    int32_t Kind() const { return kind_; }
    // The param of the description as read (for mines, before the split into effect and duration).
    int32_t Param() const { return ownParam_; }
    void SetParam(int32_t value) { ownParam_ = value; }
    int32_t Dir() const { return dir_; }
    int32_t State() const { return state_; }
    // Puts the behaviour into a state without starting its animation (for the World's spawns and tests).
    void SetState(int32_t state) { state_ = state; }
    int32_t MineDuration() const { return mineDuration_; }
    bool HasDeath() const { return hasDeath_; }
    bool IsSuper() const { return isSuper_; }
    Animation* BoomAnimation() const { return boomAnimation_; }

    void SaveStart();
    void RestoreStart();
    int32_t HomeX() const { return homeX_; }
    int32_t HomeY() const { return homeY_; }
    bool HomeFacing() const { return homeFacing_; }

    // A mine acts once per touch; after its effect has run out it stays quiet for this long.
    static constexpr uint32_t kMineRearmMs = 2000;
    // The struck opponent flashes this long.
    static constexpr uint32_t kHitFlashMs = 160;
    bool MineTouching() const { return mineTouching_; }
    bool IsFlashing() const;

    bool TakeShot(Animation*& animation, Point& launch, int32_t& dir);
    bool TakeSpawnRequest();

    // dx pixels to the left and dy pixels up, like a sprite.
    void MoveBy(int32_t dx, int32_t dy);
    // Where Draw puts the current picture on the screen; false without one.
    bool PictureRect(Rect& rect) const;
    // An opaque pixel of the current picture, placed as Draw places it, under the screen point.
    bool PixelHitAt(int32_t sx, int32_t sy) const;
    // A catcher's invisible element follows the catcher's current picture.
    void PlaceHiddenObstacle();
    const Sprite* HiddenObstacle() const { return hiddenObstacle_; }
    int32_t DistanceToHero() const;

    // Points the Hero's strike earns for killing an opponent of this root name.
    static int32_t KillPoints(const std::string& name);
    // Volume and pan for a sound at scene x seen through a view at offsetX; silent when it is farther
    // from the screen's middle than reach (0: no limit, the pan stays 0).
    struct SoundPlace {
        int32_t volume = 0;
        int32_t pan = 0;
        bool audible = true;
    };
    static SoundPlace PlaceSound(int32_t x, int32_t offsetX, int32_t volume, int32_t reach);

    void SaveRun(RunRecord& record) const override;
    bool RestoreRun(RunRecord& record) override;

  private:
    // The background of the current animation, if any, then its picture, at place.
    void DrawPictures(Surface& surface, const Rect& place) const;
    // Update's steps: turning at the level's edges, the kind's behaviour, the end of an animation.
    enum class EdgeStep { Stay, Turned, Vanished };
    EdgeStep CheckLevelEdges();
    void Behave();
    void TrySpecialAttack();
    bool EndOfAnimation(bool& result);
    bool Settle(int32_t state, const std::string& name);
    bool SuperTrapStep();
    void TurnHome(const std::string& name);
    bool HelperStep();
    bool MoveByFrame();
    bool Start(const std::string& name);
    void Turn();

    // False when nothing is left to draw; place is where the current picture lies.
    bool MeetHero(Rect& place);
    // Draw's contact test with the Hero and what a touch does.
    // wasTouching: a mine overlapped the Hero when it was drawn before.
    void CheckHeroContact(const Rect& place, bool wasTouching);
    // Opaque pixels of both pictures inside mine ∩ theirs; place and heroRect are where the two pictures lie.
    bool Overlaps(const Rect& mine, const Rect& place, const Rect& theirs, const Rect& heroRect) const;
    bool Killable() const;
    void Kill();
    void Touch();
    void TouchEnemy();
    void TouchMine();
    // The mine's effect on the Hero; false when he is already under it.
    bool ApplyMineEffect();
    void DrawHitFlash(Surface& surface, const Rect& place) const;
    void NoteAsDanger() const;
    void Pick();
    void Catch();
    void Swallow();

    void ResolveKind();
    void CreateHiddenObstacle();
    int32_t OffsetX() const;
    int32_t OffsetY() const;

    int32_t dir_;
    int32_t kind_ = kUnknown;
    int32_t ownParam_ = 0;
    bool shotPending_ = false;
    int32_t mineDuration_ = 0;
    bool active_ = false;
    int32_t state_ = 0;
    Hero* hero_ = nullptr;
    bool hasDeath_ = false;
    int32_t homeX_;
    int32_t homeY_;
    bool homeFacing_;
    int32_t homeDir_;
    int32_t cooldown_ = 0;
    bool isSuper_ = false;
    Animation* boomAnimation_ = nullptr;
    bool spawnRequest_ = false;
    Sprite* hiddenObstacle_ = nullptr;
    bool started_ = false;
    // The Hero overlapped this mine when it was last drawn: the same touch goes on.
    bool mineTouching_ = false;
    // The mine stays quiet for mineQuietMs_ after mineQuietSince_.
    uint32_t mineQuietSince_ = 0;
    uint32_t mineQuietMs_ = 0;
    uint32_t flashSince_ = 0;
    bool flashing_ = false;
};
