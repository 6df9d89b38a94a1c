// Contact between an opponent and the Hero, found while the opponent is drawn: the Hero's strike kills,
// anything else is a touch whose effect depends on the kind.
#include <algorithm>
#include <cstring>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "actors/OpponentKinds.h"
#include "anim/Animation.h"
#include "anim/FrameClock.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "platform/Geometry.h"
#include "platform/Random.h"
#include "ui/GameContext.h"

namespace {

struct KillReward {
    const char* name;
    int32_t points;
};

constexpr KillReward kKillRewards[] = {
    {"Begun", 100}, {"Bik", 200}, {"Gruasha", 100}, {"Ptica", 150}, {"Strelok", 200}, {"Super", 400},
};

// Mine effect codes (param / 100).
constexpr int32_t kMineHurts = 1;
constexpr int32_t kMineNoJumping = 2;
constexpr int32_t kMineSpawns = 3;
constexpr int32_t kMineFreezes = 4;
constexpr int32_t kMineSlows = 5;

}  // namespace

using opponent_kinds::TouchEffect;
using S = OpponentState;

int32_t Opponent::KillPoints(const std::string& name) {
    for (const KillReward& reward : kKillRewards) {
        if (name == reward.name)
            return reward.points;
    }
    return 0;
}

bool Opponent::Killable() const {
    // A super trap holding the Hero is out of his reach.
    if (state_ == S::TrapClosing || state_ == S::TrapHolding || state_ == S::TrapOpening)
        return false;
    return hasDeath_ || (behaviour_.special && state_ == S::SpecialAttack);
}

void Opponent::CheckHeroContact(const Rect& place, bool wasTouching) {
    // Dying, picked or catching: it has done its part for this contact.
    if (!hero_ || !active_ || !current_ || state_ == S::Dying)
        return;
    const Rect box = current_->Box();
    if (box.IsEmpty())
        return;
    const bool attack = hero_->IsAttacking() && Killable();
    Rect mine = place;
    Rect heroRect;
    if (!hero_->ScreenRect(heroRect))
        return;
    if (attack) {
        const Rect body = hero_->BodyRect();
        if (!Overlaps(mine, place, body, heroRect))
            return;
        if (traits_->touch == TouchEffect::Catch || hero_->HitDone())
            return;
        Kill();
        return;
    }
    const int32_t left = facing_ ? place.left + place.Width() - box.right : place.left + box.left;
    mine = Rect{left, place.top + box.top, left + box.Width(), place.top + box.top + box.Height()};
    if (!Overlaps(mine, place, heroRect, heroRect))
        return;
    if (traits_->touch == TouchEffect::Mine) {
        mineTouching_ = true;
        if (wasTouching)
            return;
    }
    if (hero_->IsControllable())
        Touch();
}

// Opaque pixels of both pictures inside the intersection of the two contact rectangles.
bool Opponent::Overlaps(const Rect& mine, const Rect& place, const Rect& theirs, const Rect& heroRect) const {
    const Rect common = Intersect(mine, theirs);
    if (common.IsEmpty())
        return false;
    const Bitmap* picture = CurrentPicture();
    const Bitmap* heroPicture = hero_->CurrentPicture();
    if (!picture || !heroPicture)
        return false;
    return picture->Overlaps(*heroPicture, common.left - place.left, common.top - place.top,
                             common.right - place.left, common.bottom - place.top,
                             common.left - heroRect.left, common.top - heroRect.top, 0, 0, facing_,
                             hero_->Facing());
}

void Opponent::Kill() {
    hero_->MarkHitDone();
    flashing_ = true;
    flashSince_ = context_.Clock().Now();
    Pick();
    hero_->AddScore(behaviour_.killPoints);
}

// Where the Hero is put back if this touch costs him a heart: away from this opponent's picture.
void Opponent::NoteAsDanger() const {
    Rect place;
    if (!PictureRect(place))
        return;
    hero_->NoteDanger(place.left + OffsetX(), place.right + OffsetX());
}

bool Opponent::IsFlashing() const {
    return flashing_ && context_.Clock().Now() - flashSince_ < kHitFlashMs;
}

// The struck opponent's own pixels, washed most of the way to white.
void Opponent::DrawHitFlash(Surface& surface, const Rect& place) const {
    const Bitmap* picture = CurrentPicture();
    if (!picture)
        return;
    const Rect shown = Intersect(place, Rect{0, 0, surface.Width(), surface.Height()});
    for (int32_t sy = shown.top; sy < shown.bottom; ++sy) {
        uint16_t* row = surface.Pixels() + static_cast<size_t>(sy) * surface.Width();
        for (int32_t sx = shown.left; sx < shown.right; ++sx) {
            const int index = picture->PixelAt(sx - place.left, sy - place.top, facing_);
            if (index < 0 || (picture->HasTransparency() && index == picture->TransparentIndex()))
                continue;
            const uint16_t c = row[sx];
            const uint16_t r = static_cast<uint16_t>((c >> 11) + (31 - (c >> 11)) * 3 / 4);
            const uint16_t g = static_cast<uint16_t>(((c >> 5) & 63) + (63 - ((c >> 5) & 63)) * 3 / 4);
            const uint16_t b = static_cast<uint16_t>((c & 31) + (31 - (c & 31)) * 3 / 4);
            row[sx] = static_cast<uint16_t>(r << 11 | g << 5 | b);
        }
    }
}

void Opponent::Touch() {
    NoteAsDanger();
    switch (traits_->touch) {
        case TouchEffect::Hurt:
            Hurt();
            break;
        case TouchEffect::Awaken:
            Awaken();
            break;
        case TouchEffect::Heal:
            if (hero_->AddEnergy(ownParam_))
                Pick();
            break;
        case TouchEffect::Medal:
            hero_->AddMedal();
            Pick();
            break;
        case TouchEffect::Score:
            hero_->AddScore(ownParam_);
            Pick();
            break;
        case TouchEffect::Time:
            hero_->SetSeconds(std::max(0, hero_->Seconds() - ownParam_));
            Pick();
            break;
        case TouchEffect::Mine:
            TouchMine();
            break;
        case TouchEffect::Catch:
            // A Hero spared by the assist mode walks out of the catcher while he flashes.
            if (!(hero_->NoDamage() && hero_->IsBlinking()))
                Catch();
            break;
        case TouchEffect::Swallow:
            Swallow();
            break;
        case TouchEffect::Finish:
            hero_->StartFinish();
            break;
        case TouchEffect::Nothing:
            // The start flag, and the rescuer, which never hurts the Hero it comes to help.
            break;
    }
}

void Opponent::Hurt() {
    if (behaviour_.special && state_ == S::SpecialAttack) {
        // The special attack lands only after its stop frame.
        if (frameIndex_ > current_->NStopFrame())
            hero_->Hit(false, behaviour_.specialDamage, false);
        return;
    }
    hero_->Hit(false, behaviour_.touchDamage, false);
}

void Opponent::Awaken() {
    if (state_ != S::Idle) {
        hero_->Hit(false, behaviour_.touchDamage, false);
        return;
    }
    // The first touch only starts the strike.
    if (cooldown_ <= 0 && !hero_->IsDying()) {
        state_ = S::Attacking;
        Start("attack");
        cooldown_ = behaviour_.cooldown;
    }
}

// A mine acts once per touch, and after its effect has run out it stays quiet a while, so that the Hero can
// always walk off it.
void Opponent::TouchMine() {
    const uint32_t now = context_.Clock().Now();
    if (mineQuietMs_ != 0 && now - mineQuietSince_ < mineQuietMs_)
        return;
    if (!ApplyMineEffect())
        return;
    mineQuietSince_ = now;
    mineQuietMs_ = static_cast<uint32_t>(std::max(mineDuration_, 0)) * 1000 + kMineRearmMs;
    if (hasDeath_) {
        state_ = S::Dying;
        Start("death");
    } else {
        state_ = S::Attacking;
        Start("attack");
    }
}

bool Opponent::ApplyMineEffect() {
    // A timed effect is never laid over itself: a frozen Hero is not frozen again.
    auto startTimer = [this](int32_t timer) {
        if (hero_->Timer(timer) > 0)
            return false;
        hero_->SetTimer(timer, mineDuration_);
        return true;
    };
    switch (Actor::param_) {
        case kMineHurts:
            hero_->Hit(false, 1, true);
            return true;
        case kMineNoJumping:
            return startTimer(Hero::kNoJumpTimer);
        case kMineSpawns:
            spawnRequest_ = true;
            return true;
        case kMineFreezes:
            return startTimer(Hero::kFrozenTimer);
        case kMineSlows:
            return startTimer(Hero::kSlowedTimer);
        default:
            return true;
    }
}

void Opponent::Pick() {
    state_ = S::Dying;
    if (Start("death"))
        return;
    // Nothing to play on the way out: it goes at once.
    visible_ = false;
    if (current_)
        current_->StopSound();
}

void Opponent::Catch() {
    hero_->StartBreakDown();
    state_ = S::Dying;
    // Pull him under the catcher's middle, as far as his own movement rules allow.
    Rect place;
    if (PictureRect(place)) {
        Point position{place.left + place.Width() / 2, hero_->Y()};
        int32_t above = 0;
        int32_t below = 0;
        const bool moved = hero_->ResolveMove(position, above, below, false);
        hero_->SetPosition(moved ? position.x : hero_->X(), position.y);
    }
    Start("death");
}

void Opponent::Swallow() {
    state_ = S::TrapClosing;
    hero_->Hit(true, 2, true);
    const int32_t screenX = x_ - OffsetX();
    hero_->SetPosition(facing_ ? screenX - ownParam_ : screenX + ownParam_, hero_->Y());
    hero_->StopAllSounds();
    hero_->Disable();
    Start("start");
}
