#include "world/RunFeedback.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "actors/Hero.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "graphics/SurfaceSnapshot.h"
#include "world/Hud.h"
#include "world/HudImages.h"

namespace {

constexpr int32_t kDigitHeight = 31;
// The rising points fade out over the last part of their rise, out of 256 at the end.
constexpr uint32_t kFadeFromMs = 600;
constexpr int kFadeMost = 230;
// The glue sits this many pixels into the ground under the feet.
constexpr int32_t kGlueSink = 6;
constexpr int32_t kIconGap = 4;
constexpr int32_t kIconBob = 4;
constexpr uint32_t kBobPeriodMs = 1200;
// A slowed Hero drags faded copies of himself behind him, this far apart and this faded (out of 256).
constexpr int32_t kTrailStep = 12;
constexpr int kTrailFades[] = {210, 150};

void DrawAt(Surface& surface, const Bitmap& picture, int32_t x, int32_t y) {
    surface.Blit(Rect{x, y, x + picture.Width(), y + picture.Height()}, &picture, 0, 0,
                 picture.TransparentIndex(), false);
}

}  // namespace

void RunFeedback::AddPoints(int32_t points, int32_t sceneX, int32_t top, uint32_t now) {
    if (points > 0)
        rising_.push_back({points, sceneX, top, now});
}

void RunFeedback::DrawPoints(Surface& surface, int32_t scrollX, uint32_t now) {
    rising_.erase(std::remove_if(rising_.begin(), rising_.end(),
                                 [now](const Rising& r) { return now - r.since >= kRiseMs; }),
                  rising_.end());
    for (const Rising& rising : rising_)
        DrawRising(surface, rising, scrollX, now);
}

// "+" and the digits, centred on the column where the points were earned, rising and then fading.
void RunFeedback::DrawRising(Surface& surface, const Rising& rising, int32_t scrollX, uint32_t now) const {
    const Bitmap* plus = images_.PlusSign();
    const std::string digits = std::to_string(rising.points);
    int32_t width = plus ? plus->Width() : 0;
    for (char c : digits)
        width += Hud::GlyphWidth(c - '0');
    const uint32_t age = now - rising.since;
    const int32_t left = rising.sceneX - scrollX - width / 2;
    const int32_t top = rising.top - kDigitHeight - static_cast<int32_t>(age * kRiseHeight / kRiseMs);
    const SurfaceSnapshot under(surface, Rect{left, top, left + width, top + kDigitHeight});
    int32_t x = left;
    if (plus) {
        DrawAt(surface, *plus, x, top + (kDigitHeight - plus->Height()) / 2);
        x += plus->Width();
    }
    const Hud hud(images_);
    for (char c : digits)
        x = hud.DrawGlyph(surface, c - '0', x, top);
    if (age > kFadeFromMs)
        under.FadeChanges(surface,
                          static_cast<int>((age - kFadeFromMs) * kFadeMost / (kRiseMs - kFadeFromMs)));
}

void RunFeedback::DrawHero(Surface& surface, Hero& hero, uint32_t now) const {
    Rect picture;
    if (!hero.IsVisible() || !hero.ScreenRect(picture)) {
        hero.Draw(surface);
        return;
    }
    if (hero.Timer(Hero::kNoJumpTimer) > 0)
        DrawGlue(surface, hero, picture);
    if (hero.Timer(Hero::kSlowedTimer) > 0)
        DrawTrail(surface, hero, picture);
    if (hero.Timer(Hero::kFrozenTimer) > 0) {
        const SurfaceSnapshot under(surface, picture);
        hero.Draw(surface);
        under.TintChanges(surface, kIceColour, kIceAmount);
    } else {
        hero.Draw(surface);
    }
    DrawTimerIcons(surface, hero, hero.BodyRect(), now);
}

// Faded copies of his picture behind him, the farthest the faintest, as in a slowed film.
void RunFeedback::DrawTrail(Surface& surface, const Hero& hero, const Rect& picture) const {
    const Bitmap* frame = hero.CurrentPicture();
    if (!frame)
        return;
    // The mirror flag means he faces right: the trail lies to his left.
    const int32_t behind = hero.Facing() ? -kTrailStep : kTrailStep;
    int32_t distance = static_cast<int32_t>(std::size(kTrailFades));
    for (int fade : kTrailFades) {
        const int32_t dx = behind * distance--;
        const Rect place{picture.left + dx, picture.top, picture.right + dx, picture.bottom};
        const SurfaceSnapshot under(surface, place);
        Actor::DrawPicture(surface, *frame, place, hero.Facing());
        under.FadeChanges(surface, fade);
    }
}

// A puddle of glue under his feet, drawn before him so his shoes stand in it.
void RunFeedback::DrawGlue(Surface& surface, const Hero& hero, const Rect& picture) const {
    const Bitmap* glue = images_.GlueUnderFeet();
    if (!glue)
        return;
    DrawAt(surface, *glue, hero.X() - glue->Width() / 2, picture.bottom - glue->Height() + kGlueSink);
}

// The icon of every running effect floats over his head, side by side, bobbing gently.
void RunFeedback::DrawTimerIcons(Surface& surface, const Hero& hero, const Rect& body, uint32_t now) const {
    std::vector<const Bitmap*> icons;
    for (int slot : {Hero::kNoJumpTimer, Hero::kFrozenTimer, Hero::kSlowedTimer}) {
        const Bitmap* icon = images_.MineIcon(slot);
        if (hero.Timer(slot) > 0 && icon)
            icons.push_back(icon);
    }
    if (icons.empty())
        return;
    int32_t width = -kIconGap;
    for (const Bitmap* icon : icons)
        width += icon->Width() + kIconGap;
    const double phase = 2 * M_PI * static_cast<double>(now % kBobPeriodMs) / kBobPeriodMs;
    const int32_t bob = static_cast<int32_t>(std::lround(kIconBob * std::sin(phase)));
    int32_t x = (body.left + body.right) / 2 - width / 2;
    for (const Bitmap* icon : icons) {
        DrawAt(surface, *icon, x, body.top - icon->Height() - kIconGap + bob);
        x += icon->Width() + kIconGap;
    }
}
