#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "anim/Actor.h"
#include "platform/Geometry.h"

class Animation;
class Hero;
namespace opponent_kinds {
struct KindTraits;
}
class Layer;
class Sprite;
class Surface;

// Where an opponent's behaviour stands. The numbers are the ones the level checker tells places apart by.
enum class OpponentState : int32_t {
    Idle = 0,            // at rest, "idle"
    Attacking = 1,       // striking, chasing, set off or shooting
    SpecialAttack = 2,   // a special attacker's "attackdead"
    Dying = 3,           // killed, picked or catching: "death" plays
    Waiting = 4,         // a shooter between two shots
    HelperComing = 5,    // the helper walks to the fallen Hero
    HelperRescuing = 6,  // the helper's "help"
    HelperLeaving = 7,   // the helper walks off
    TrapClosing = 8,     // a super trap has swallowed the Hero
    TrapHolding = 9,     // it keeps him
    TrapOpening = 10,    // it lets him go
};
// The state's name as dumps and test messages show it.
const char* StateName(OpponentState state);
std::ostream& operator<<(std::ostream& out, OpponentState state);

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

    // How this opponent fights, from its description's root; files without these attributes get the values
    // its kind and name always had.
    struct Behaviour {
        int32_t killPoints = 0;     // "points": what the Hero's strike earns
        int32_t touchDamage = 1;    // "damage": quarter hearts a touch costs
        int32_t specialDamage = 4;  // "specialdamage": what the special attack costs after its stop frame
        int32_t cooldown = 3;       // "cooldown": rest loops after a first touch before the next strike
        bool special = false;       // "special": it chases with "attackdead" and can be killed only then
        bool removable = false;     // "removable": deleted, not hidden, when its death ends
        bool operator==(const Behaviour&) const = default;
    };
    const Behaviour& GetBehaviour() const { return behaviour_; }

    // dir 0 faces right (pictures as stored), any other value faces left (mirrored).
    Opponent(GameContext& context, const std::string& fileName, int32_t x, int32_t y, int32_t dir,
             Layer* layer, const std::string& typeText);
    ~Opponent() override;

    // The kind code for a type text; kUnknown for a text that names none (and for "rndbonus", which is
    // resolved when an opponent is made).
    static int32_t KindFromType(const std::string& type);
    // The type text of a kind; "unknown" for none.
    static const char* TypeOfKind(int32_t kind);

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
    OpponentState State() const { return state_; }
    // Puts the behaviour into a state without starting its animation (for the World's spawns and tests).
    void SetState(OpponentState state) { state_ = state; }
    int32_t MineDuration() const { return mineDuration_; }
    bool HasDeath() const { return hasDeath_; }
    bool IsSuper() const { return behaviour_.special; }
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

    // Points the Hero's strike earns for killing an opponent of this root name when its description does
    // not say.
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
    bool EndOfDeath(bool& result);
    // The animation starts over from its first frame.
    void Loop();
    bool Settle(OpponentState state, const std::string& name);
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
    void Hurt();
    void Awaken();
    void TouchMine();
    // The mine's effect on the Hero; false when he is already under it.
    bool ApplyMineEffect();
    void DrawHitFlash(Surface& surface, const Rect& place) const;
    void NoteAsDanger() const;
    void Pick();
    void Catch();
    void Swallow();

    void ResolveKind();
    void ReadBehaviour();
    void CreateHiddenObstacle();
    int32_t OffsetX() const;
    int32_t OffsetY() const;

    int32_t dir_;
    int32_t kind_ = kUnknown;
    const opponent_kinds::KindTraits* traits_;
    int32_t ownParam_ = 0;
    bool shotPending_ = false;
    int32_t mineDuration_ = 0;
    bool active_ = false;
    OpponentState state_ = OpponentState::Idle;
    Hero* hero_ = nullptr;
    bool hasDeath_ = false;
    int32_t homeX_;
    int32_t homeY_;
    bool homeFacing_;
    int32_t homeDir_;
    int32_t cooldown_ = 0;
    Behaviour behaviour_;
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

std::ostream& operator<<(std::ostream& out, const Opponent::Behaviour& behaviour);
