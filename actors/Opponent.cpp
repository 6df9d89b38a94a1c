/*
 * Builds an opponent from its description, turns its scene position into screen rectangles and
 * keeps what a run has to put back. The constructor resolves the kind, reads the behaviour on top
 * of that kind's traits and then resets, and each step relies on the one before. Drawing is not
 * passive: Draw goes through MeetHero, which tests the contact with the Hero and may change state
 * and animation before anything is painted, while DrawStill paints alone. Shots and spawns are
 * left as flags that an outside caller collects once through TakeShot and TakeSpawnRequest.
 */
#include "actors/Opponent.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <utility>

#include "actors/Hero.h"
#include "actors/OpponentKinds.h"
#include "anim/Animation.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "platform/Random.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kScreenMiddle = kScreenWidth / 2;
constexpr int32_t kSilent = -10000;
// Settings beyond these are refused as the largest.
constexpr int32_t kMostPoints = 100000;
constexpr int32_t kMostCooldown = 1000;

// What a random bonus turns into: kind and amount.
constexpr std::pair<int32_t, int32_t> kRandomBonuses[] = {
    {Opponent::kBonus, 2},    {Opponent::kBonus, 4}, {Opponent::kPoints, 50},
    {Opponent::kPoints, 100}, {Opponent::kTime, 20},
};

}  // namespace

Opponent::Opponent(GameContext& context, const std::string& fileName, int32_t x, int32_t y, int32_t dir,
                   Layer* layer, const std::string& typeText)
    : Actor(context, fileName, x, y, layer, typeText),
      dir_(dir),
      traits_(&opponent_kinds::TraitsOf(kUnknown)),
      homeX_(x),
      homeY_(y),
      homeFacing_(dir != 0),
      homeDir_(dir) {
    facing_ = dir != 0;
    // Must come before ResolveKind, which splits a mine's param from this copy and overwrites
    // Actor::param_.
    ownParam_ = Actor::param_;
    for (const auto& animation : animations_) {
        if (animation->NameEquals("death"))
            hasDeath_ = true;
        if (animation->NameEquals("boom"))
            boomAnimation_ = animation.get();
    }
    // ReadBehaviour takes its fallbacks from the traits chosen here and from hasDeath_ found
    // above; Reset then reads the start rule from the same traits.
    ResolveKind();
    ReadBehaviour();
    Reset();
    // Comes after Reset because the obstacle takes its size from the picture that is current by
    // then.
    if (traits_->touch == opponent_kinds::TouchEffect::Catch)
        CreateHiddenObstacle();
}

Opponent::~Opponent() {
    // The obstacle only borrows its picture, so it leaves the layer before the animations are
    // destroyed with the base class. The layer must still exist at this point.
    if (hiddenObstacle_ && layer_)
        layer_->RemoveElement(hiddenObstacle_);
}

int32_t Opponent::KindFromType(const std::string& type) {
    return opponent_kinds::KindOfType(type);
}

const char* Opponent::TypeOfKind(int32_t kind) {
    return opponent_kinds::TraitsOf(kind).type;
}

const char* StateName(OpponentState state) {
    static constexpr const char* kNames[] = {
        "idle",           "attacking",     "specialAttack", "dying",       "waiting",     "helperComing",
        "helperRescuing", "helperLeaving", "trapClosing",   "trapHolding", "trapOpening",
    };
    // The names stand in the order of the enum's numbers. A negative state becomes a huge unsigned
    // index, so the single comparison below covers both ends.
    const auto index = static_cast<size_t>(state);
    return index < std::size(kNames) ? kNames[index] : "unknown";
}

std::ostream& operator<<(std::ostream& out, OpponentState state) {
    return out << StateName(state);
}

std::ostream& operator<<(std::ostream& out, const Opponent::Behaviour& behaviour) {
    return out << "points " << behaviour.killPoints << ", damage " << behaviour.touchDamage
               << ", special damage " << behaviour.specialDamage << ", cooldown " << behaviour.cooldown
               << (behaviour.special ? ", special" : "") << (behaviour.removable ? ", removable" : "");
}

void Opponent::ResolveKind() {
    if (type_ == "rndbonus") {
        // The 5 is the number of rows in kRandomBonuses and has to change with the table. type_
        // stays "rndbonus", so later code must ask kind_ for what the object became.
        const auto& [kind, amount] = kRandomBonuses[platform::Random() % 5];
        kind_ = kind;
        traits_ = &opponent_kinds::TraitsOf(kind_);
        ownParam_ = amount;
        Actor::param_ = amount;
        return;
    }
    kind_ = KindFromType(type_);
    traits_ = &opponent_kinds::TraitsOf(kind_);
    // A mine's param packs two values: 203 gives effect 2 in Actor::param_, which ApplyMineEffect
    // switches on, and a duration of 3 seconds. ownParam_ keeps the whole 203 for Param().
    if (traits_->touch == opponent_kinds::TouchEffect::Mine) {
        Actor::param_ = ownParam_ / 100;
        mineDuration_ = ownParam_ % 100;
    }
}

// Root attributes of the description; without them, what the kind and the root name always gave.
void Opponent::ReadBehaviour() {
    // A missing attribute yields the fallback, and the fallback is clamped too. With a most of
    // 1000, a setting of 5000 becomes 1000 and -5 becomes 0.
    const auto setting = [this](const char* name, int32_t fallback, int32_t most) {
        return std::clamp(RootNumber(name).value_or(fallback), 0, most);
    };
    behaviour_.special = setting("special", name_ == "Super" ? 1 : 0, 1) != 0;
    behaviour_.removable = setting("removable", name_ == "Button" ? 1 : 0, 1) != 0;
    // A special attacker can be killed only while it attacks so.
    if (behaviour_.special)
        hasDeath_ = false;
    behaviour_.killPoints = setting("points", KillPoints(name_), kMostPoints);
    // hasDeath_ has to be final here: a special attacker has just lost it and so falls back to
    // damageWithoutDeath, even if it owns a "death" animation.
    behaviour_.touchDamage =
        setting("damage", hasDeath_ ? traits_->damage : traits_->damageWithoutDeath, Hero::kMaxEnergy);
    behaviour_.specialDamage = setting("specialdamage", behaviour_.specialDamage, Hero::kMaxEnergy);
    behaviour_.cooldown = setting("cooldown", traits_->cooldown, kMostCooldown);
}

void Opponent::CreateHiddenObstacle() {
    Bitmap* picture = CurrentPicture();
    if (!picture || !layer_)
        return;
    // Box and bound are sized once from this picture; PlaceHiddenObstacle later changes only the
    // position and scroll.
    hiddenObstacle_ = layer_->AddImage(0, 0, picture, Sprite::kHidden, false, Sprite::PictureRef::Borrowed);
    if (!hiddenObstacle_)
        return;
    hiddenObstacle_->SetBox(Rect{0, 0, picture->Width(), picture->Height()});
    // Side collisions only look at elements with bounds: one across the top makes the whole picture block.
    hiddenObstacle_->AddBound(0, 0, picture->Width());
    // The catcher stands inside this element, so it is told to leave it out of its own collisions.
    SetIgnoredElement(hiddenObstacle_);
    PlaceHiddenObstacle();
}

void Opponent::Reset() {
    playing_ = false;
    cooldown_ = 0;
    shotPending_ = false;
    mineTouching_ = false;
    mineQuietMs_ = 0;
    flashing_ = false;
    // An arriving kind is active at once, and no animation is chosen for it here.
    if (traits_->start == opponent_kinds::StartRule::Arrive) {
        state_ = OpponentState::HelperComing;
        active_ = true;
        return;
    }
    if (traits_->start == opponent_kinds::StartRule::Nothing)
        return;
    state_ = OpponentState::Idle;
    SetAnimation("idle", dir_ != 0, false);
    PlayCurrentSound();
}

void Opponent::SetHero(Actor* hero) {
    hero_ = dynamic_cast<Hero*>(hero);
}

void Opponent::Reactivate() {
    // Cleared before Reset, since Reset switches an arriving kind back on; the other way round it
    // would stay inactive. The sound is stopped first too, while current_ is still the animation
    // that plays it.
    active_ = false;
    if (current_)
        current_->StopSound();
    Reset();
}

int32_t Opponent::OffsetX() const {
    return layer_ ? layer_->GetOffsetX() : 0;
}

int32_t Opponent::OffsetY() const {
    return layer_ ? layer_->GetOffsetY() : 0;
}

bool Opponent::PictureRect(Rect& rect) const {
    AnimationFrame frame;
    if (!CurrentFrame(frame) || !frame.picture)
        return false;
    const int32_t width = frame.picture->Width();
    // Heights count upwards in the scene but downwards on the screen: y_ 100 with keyY 80 and no
    // scroll gives top 600 - 100 - 80 = 420. keyX is measured from the left edge, or from the
    // right edge when mirrored. With x_ 300, offset 100, keyX 30 and width 80, the picture spans
    // 170 to 250 plain and 150 to 230 mirrored, both around screen x 200.
    const int32_t top = OffsetY() + kScreenHeight - y_ - frame.keyY;
    const int32_t left = facing_ ? x_ - OffsetX() + frame.keyX - width : x_ - OffsetX() - frame.keyX;
    rect = Rect{left, top, left + width, top + frame.picture->Height()};
    return true;
}

void Opponent::MeetHero() {
    Rect place;
    MeetHero(place);
}

bool Opponent::MeetHero(Rect& place) {
    // Out of sight, a mine's touch has ended.
    const bool wasTouching = std::exchange(mineTouching_, false);
    if (!visible_ || !PictureRect(place))
        return false;
    // An opponent wholly off the screen neither touches the Hero nor can be struck, whether the
    // run is drawn or only simulated.
    if (Intersect(place, Rect{0, 0, kScreenWidth, kScreenHeight}).IsEmpty())
        return false;
    CheckHeroContact(place, wasTouching);
    // A touch may start another animation: what is drawn is the picture current after it.
    return visible_ && PictureRect(place);
}

void Opponent::Draw(Surface& surface) {
    Rect place;
    if (!MeetHero(place))
        return;
    DrawPictures(surface, place);
    if (IsFlashing())
        DrawHitFlash(surface, place);
}

void Opponent::DrawStill(Surface& surface) const {
    Rect place;
    if (visible_ && PictureRect(place))
        DrawPictures(surface, place);
}

void Opponent::DrawPictures(Surface& surface, const Rect& place) const {
    // Callers must have had PictureRect succeed, as current_ and the picture are used unchecked.
    // The background goes first so that the picture covers it.
    if (const Bitmap* background = current_->Background()) {
        // Mirrored, BackgroundX counts from the picture's right edge: a picture from 100 to 180
        // with BackgroundX 10 and a background 50 wide puts it at 120 to 170.
        const int32_t left = facing_
                                 ? place.left + place.Width() - current_->BackgroundX() - background->Width()
                                 : place.left + current_->BackgroundX();
        const int32_t top = place.top + current_->BackgroundY();
        DrawPicture(surface, *background,
                    Rect{left, top, left + background->Width(), top + background->Height()}, facing_);
    }
    DrawPicture(surface, *CurrentPicture(), place, facing_);
}

Opponent::SoundPlace Opponent::PlaceSound(int32_t x, int32_t offsetX, int32_t volume, int32_t reach) {
    SoundPlace place;
    // Worked in 64 bits so that far positions cannot overflow. For x 1000, offset 0, volume 0 and
    // reach 1200 the distance is 600, which is 200 past the screen's edge: volume -2000, pan 600 *
    // 5000 / 1200 = 2500.
    const int64_t distance = static_cast<int64_t>(x) - offsetX - kScreenMiddle;
    const int64_t away = std::llabs(distance);
    int64_t level = volume;
    if (away > kScreenMiddle)
        level -= 10 * (away - kScreenMiddle);
    place.volume = static_cast<int32_t>(std::max<int64_t>(level, kSilent));
    if (reach != 0) {
        if (away > std::llabs(static_cast<int64_t>(reach))) {
            place.audible = false;
            return place;
        }
        place.pan = static_cast<int32_t>(distance * 5000 / reach);
    }
    return place;
}

void Opponent::PlayCurrentSound() {
    if (!current_ || !current_->HasSound())
        return;
    const SoundPlace place = PlaceSound(x_, OffsetX(), current_->Volume(), current_->StartWaveDistance());
    current_->GetSound()->SetVolume(place.volume);
    // Out of reach, a sound already playing is cut, not merely left unstarted.
    if (!place.audible) {
        current_->StopSound();
        return;
    }
    if (current_->StartWaveDistance() != 0)
        current_->GetSound()->SetPan(place.pan);
    Actor::PlayCurrentSound();
}

// The heading goes back too: an opponent that turned during a run starts the next one, and is saved,
// heading the way it was built.
void Opponent::SaveStart() {
    homeX_ = x_;
    homeY_ = y_;
    homeFacing_ = facing_;
    homeDir_ = dir_;
}

// Only place and heading come back; state, cooldown and animation are Reset's work.
void Opponent::RestoreStart() {
    x_ = homeX_;
    y_ = homeY_;
    facing_ = homeFacing_;
    dir_ = homeDir_;
}

bool Opponent::TakeShot(Animation*& animation, Point& launch, int32_t& dir) {
    if (!shotPending_)
        return false;
    // Cleared on reading, so one shot is handed out once. The animation may be null when there is
    // no "boom", and the launch point is then x_, y_ itself.
    shotPending_ = false;
    animation = boomAnimation_;
    const Rect box = boomAnimation_ ? boomAnimation_->Box() : Rect{};
    launch = Point{facing_ ? x_ - box.left : x_ + box.left, y_ + box.top};
    dir = dir_;
    return true;
}

bool Opponent::TakeSpawnRequest() {
    return std::exchange(spawnRequest_, false);
}

void Opponent::MoveBy(int32_t dx, int32_t dy) {
    x_ -= dx;
    y_ += dy;
}

bool Opponent::PixelHitAt(int32_t sx, int32_t sy) const {
    Rect place;
    if (!visible_ || !PictureRect(place) || !place.Contains(Point{sx, sy}))
        return false;
    const Bitmap* picture = CurrentPicture();
    const int index = picture->PixelAt(sx - place.left, sy - place.top, facing_);
    if (index < 0)
        return false;
    // Without a transparent colour the whole rectangle counts as solid.
    return !picture->HasTransparency() || index != picture->TransparentIndex();
}

void Opponent::PlaceHiddenObstacle() {
    AnimationFrame frame;
    if (!hiddenObstacle_ || !CurrentFrame(frame) || !frame.picture)
        return;
    const int32_t width = frame.picture->Width();
    // Stays in scene coordinates, unlike PictureRect; the scroll is handed over separately below.
    // The position's height is that of the bottom edge, hence the top, y_ + keyY, less the
    // obstacle's height.
    const int32_t left = facing_ ? x_ + frame.keyX - width : x_ - frame.keyX;
    hiddenObstacle_->SetPosition(left, y_ + frame.keyY - hiddenObstacle_->Height());
    hiddenObstacle_->SetScroll(OffsetX(), OffsetY());
}

int32_t Opponent::DistanceToHero() const {
    AnimationFrame frame;
    if (!hero_ || !CurrentFrame(frame) || !frame.picture)
        return 0;
    const int32_t half = frame.picture->Width() / 2;
    const int32_t centre = facing_ ? x_ + frame.keyX - half : x_ - frame.keyX + half;
    // The Hero's x is a screen position, so the offset brings it into the scene. Positive means he
    // is to the right: x_ 300, keyX 30 and width 80 unmirrored give centre 310, and a Hero at 250
    // with offset 100 is 40 away. A result of 0 can also mean no Hero or no picture.
    return OffsetX() + hero_->X() - centre;
}

// Its hidden obstacle is placed between runs only, so it is no part of a run's record.
void Opponent::SaveRun(RunRecord& record) const {
    Actor::SaveRun(record);
    // RestoreRun takes the fields back in this same order, so a new field goes into both lists at
    // the same place.
    record.Put(dir_, kind_, ownParam_, shotPending_, mineDuration_, active_, state_, hero_, hasDeath_, homeX_,
               homeY_, homeFacing_, homeDir_, cooldown_, behaviour_, traits_, boomAnimation_, spawnRequest_,
               started_, mineTouching_, mineQuietSince_, mineQuietMs_, flashSince_, flashing_);
}

bool Opponent::RestoreRun(RunRecord& record) {
    // The base part was put first and is taken first; if it fails, the fields here are left
    // untouched.
    return Actor::RestoreRun(record) &&
           record.Take(dir_, kind_, ownParam_, shotPending_, mineDuration_, active_, state_, hero_, hasDeath_,
                       homeX_, homeY_, homeFacing_, homeDir_, cooldown_, behaviour_, traits_, boomAnimation_,
                       spawnRequest_, started_, mineTouching_, mineQuietSince_, mineQuietMs_, flashSince_,
                       flashing_);
}
