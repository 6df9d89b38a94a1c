/*
 * Turns the tallies of a run into blits at fixed places on an 800 by 600 screen. Numbers go
 * through DrawNumber, or straight to DrawGlyph for the clock, and each glyph returns the x where
 * the next one starts. Pictures come from HudImages and may be null, so they are tested before
 * use. Nothing is kept between calls: a frame depends on the state passed in and on the pictures.
 */
#include "world/Hud.h"

#include <algorithm>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "world/HudImages.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kTop = 10;
constexpr int32_t kScoreLeft = 10;
constexpr int32_t kDigitHeight = 31;
constexpr int32_t kMedalsTop = 48;
constexpr int32_t kMedalCountGap = 4;
constexpr int32_t kTimeLeft = 10;
constexpr int32_t kTimeTop = 560;
constexpr int32_t kMaxMinutes = 99;
constexpr int32_t kMinesRight = 790;
constexpr int32_t kMineGap = 10;
constexpr int32_t kMineBackgroundTop = 585;
constexpr int32_t kMineIconTop = 530;
constexpr int32_t kMineIconRow = 55;
constexpr int32_t kMineBarInset = 6;
constexpr int32_t kMineBarTop = 589;
constexpr int32_t kTrackLeft = 150;
constexpr int32_t kTrackTop = 560;
constexpr int32_t kMarkerLeft = 154;
constexpr int32_t kMarkerTop = 587;
// The marker's travel in pixels, 87, shared by the run's track and the loading bar.
constexpr int32_t kTrackScale = 29 * 3;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kLoadingWidth = 220;
constexpr int32_t kLoadingHeight = 110;
constexpr int32_t kLoadingGap = 10;
// Dark wood inside a light wooden frame, like the constructor's panels (colours as 0x00BBGGRR).
constexpr uint32_t kLoadingPanel = 0x1E2A3A;
constexpr uint32_t kLoadingFrame = 0x3C8AC8;
constexpr int32_t kLoadingFrameWidth = 3;

struct Glyph {
    int32_t sourceX;
    int32_t width;
};

// Source x and width of each glyph, indexed by digit, with the colon at index 10 to match
// kDigitColon. One column separates neighbours: glyph 0 covers 0 to 30 and glyph 1 starts at 32.
// The widths differ, so text must be laid out by adding them up.
constexpr Glyph kGlyphs[] = {{0, 31},   {32, 16},  {49, 28},  {78, 28},  {107, 27}, {135, 27},
                             {163, 31}, {195, 28}, {224, 29}, {254, 31}, {286, 14}};
constexpr int kGlyphCount = static_cast<int>(sizeof(kGlyphs) / sizeof(kGlyphs[0]));

// The picture at its own size with its top-left corner at (x, y), keyed when it has a key.
void DrawAt(Surface& surface, const Bitmap* picture, int32_t x, int32_t y) {
    if (!picture)
        return;
    surface.Blit(Rect{x, y, x + picture->Width(), y + picture->Height()}, picture, 0, 0,
                 picture->TransparentIndex(), false);
}

}  // namespace

int32_t Hud::GlyphSourceX(int glyph) {
    return glyph >= 0 && glyph < kGlyphCount ? kGlyphs[glyph].sourceX : 0;
}

int32_t Hud::GlyphWidth(int glyph) {
    return glyph >= 0 && glyph < kGlyphCount ? kGlyphs[glyph].width : 0;
}

int32_t Hud::DrawGlyph(Surface& surface, int glyph, int32_t x, int32_t y) const {
    const int32_t width = GlyphWidth(glyph);
    const Bitmap* digits = images_.Digits();
    // An unknown glyph takes no room. A missing digit picture still moves x on, so the layout
    // stays the same without it.
    if (width == 0)
        return x;
    if (digits)
        surface.Blit(Rect{x, y, x + width, y + kDigitHeight}, digits, GlyphSourceX(glyph), 0,
                     digits->TransparentIndex(), false);
    return x + width;
}

void Hud::DrawHud(Surface& surface, const HudState& state) const {
    DrawHealth(surface, state.energy, state.heartSlots);
    DrawScore(surface, state.score);
    DrawMedals(surface, state.medals);
    DrawTime(surface, state.seconds);
    DrawMines(surface, state);
}

// Full hearts from the top-right corner leftwards, then the part-filled one, then empty outlines up to the
// slots shown, so a lost heart leaves its place visible.
void Hud::DrawHealth(Surface& surface, int32_t energy, int32_t slots) const {
    const Bitmap* full = images_.HealthIcon(0);
    if (!full)
        return;
    const int32_t w = full->Width();
    const int32_t h = full->Height();
    // Four quarters make a heart. Energy 7 gives 1 full heart and a rest of 3, which picks picture
    // 4 - 3 = 1, three quarters; with 3 slots the third place gets the outline. Negative energy
    // counts as 0.
    const int32_t hearts = std::max<int32_t>(energy, 0) / 4;
    const int32_t rest = std::max<int32_t>(energy, 0) % 4;
    // Energy above the slots still shows in full: 14 with 3 slots needs 3 full hearts and a half
    // one, so 4 places are drawn.
    const int32_t shown = std::max(slots, hearts + (rest > 0 ? 1 : 0));
    for (int32_t i = 1; i <= shown; ++i) {
        // Three quarters is picture 1, a half picture 2, one quarter picture 3.
        const Bitmap* icon = images_.EmptyHeart();
        if (i <= hearts)
            icon = full;
        else if (i == hearts + 1 && rest > 0)
            icon = images_.HealthIcon(4 - rest);
        if (!icon)
            continue;
        // Heart i ends i - 1 widths from the right edge. The full icon's size is used for all of
        // them, so the row stays even whichever picture is drawn.
        const int32_t left = kScreenWidth - w * i;
        surface.Blit(Rect{left, kTop, left + w, kTop + h}, icon, 0, 0, icon->TransparentIndex(), false);
    }
}

void Hud::DrawNumber(Surface& surface, int32_t value, int32_t x, int32_t y) const {
    // The digit picture has no minus sign: a negative number is not shown.
    if (value < 0)
        return;
    for (char c : std::to_string(value))
        x = DrawGlyph(surface, c - '0', x, y);
}

void Hud::DrawScore(Surface& surface, int32_t score) const {
    DrawNumber(surface, score, kScoreLeft, kTop);
}

// Under the score: the medal icon and the number of medals collected in this run.
void Hud::DrawMedals(Surface& surface, int32_t medals) const {
    const Bitmap* icon = images_.MedalIcon();
    if (!icon)
        return;
    DrawAt(surface, icon, kScoreLeft, kMedalsTop);
    // Centres the digits on the icon: one 41 high puts them (41 - 31) / 2 = 5 below its top, at
    // 53.
    const int32_t top = kMedalsTop + (icon->Height() - kDigitHeight) / 2;
    DrawNumber(surface, medals, kScoreLeft + icon->Width() + kMedalCountGap, top);
}

void Hud::DrawTime(Surface& surface, int32_t seconds) const {
    const int32_t t = std::max<int32_t>(seconds, 0);
    const int32_t minutes = std::min(t / 60, kMaxMinutes);
    // Taken from the uncapped time, so the seconds keep running once the minutes stop at 99: 6005
    // seconds are 100 minutes and 5 seconds, shown as 99:05.
    const int32_t rest = t - 60 * (t / 60);
    int32_t x = kTimeLeft;
    for (int glyph : {minutes / 10, minutes % 10, kDigitColon, rest / 10, rest % 10})
        x = DrawGlyph(surface, glyph, x, kTimeTop);
}

void Hud::DrawMines(Surface& surface, const HudState& state) const {
    const Bitmap* background = images_.MineBarBackground();
    const Bitmap* bar = images_.MineBar();
    if (!background)
        return;
    // The right edge of the next panel. It moves left only after a slot has been drawn, so running
    // effects close up to the right without gaps for idle ones.
    int32_t edge = kMinesRight;
    for (int slot = 0; slot < HudState::kMineSlots; ++slot) {
        const Bitmap* icon = images_.MineIcon(slot);
        const int32_t timer = state.timers[slot];
        if (timer < 1 || !icon)
            continue;
        const int32_t left = edge - background->Width();
        DrawAt(surface, background, left, kMineBackgroundTop);
        // The icon is centred across the panel and within the 55 rows that end where the panel
        // begins, at 585.
        DrawAt(surface, icon, left + (background->Width() - icon->Width()) / 2,
               kMineIconTop + (kMineIconRow - icon->Height()) / 2);
        const int32_t maximum = state.timerStarts[slot];
        if (bar && maximum != 0) {
            // The bar slides instead of shrinking. With 5 of 10 seconds left and a bar 60 wide the
            // shift is 30; a full timer puts it a whole width left of the inset, and it moves
            // right as time runs out. The product is 64-bit so that it cannot overflow.
            const int64_t shift = static_cast<int64_t>(timer) * bar->Width() / maximum;
            const int32_t x = static_cast<int32_t>(left + kMineBarInset - shift);
            surface.Blit(Rect{x, kMineBarTop, x + bar->Width(), kMineBarTop + bar->Height()}, bar, 0, 0,
                         bar->TransparentIndex(), false);
        }
        edge = edge - kMineGap - background->Width();
    }
}

void Hud::DrawLoading(Surface& surface, int64_t done, int64_t total) const {
    // A total of zero or less counts as finished. Otherwise the share is rounded down and held to
    // 0..100, so 3 of 8 gives 37 and the marker cannot leave its range.
    const int64_t percent = total > 0 ? std::clamp<int64_t>(done * 100 / total, 0, 100) : 100;
    const int32_t panelLeft = (kScreenWidth - kLoadingWidth) / 2;
    const int32_t panelTop = (kScreenHeight - kLoadingHeight) / 2;
    const Rect panel{panelLeft, panelTop, panelLeft + kLoadingWidth, panelTop + kLoadingHeight};
    surface.Fill(panel, kLoadingFrame);
    surface.Fill(Rect{panel.left + kLoadingFrameWidth, panel.top + kLoadingFrameWidth,
                      panel.right - kLoadingFrameWidth, panel.bottom - kLoadingFrameWidth},
                 kLoadingPanel);
    const Bitmap* track = images_.ProgressTrack();
    // Without a track picture the marker's travel stands in for its width, which keeps the marker
    // near the middle.
    const int32_t trackWidth = track ? track->Width() : kTrackScale;
    const int32_t trackLeft = (kScreenWidth - trackWidth) / 2;
    const int32_t trackTop = panelTop + kLoadingGap;
    DrawAt(surface, track, trackLeft, trackTop);
    // Keeps the offset that marker and track have during a run, 4 right and 27 down. At 50 per
    // cent the marker has moved 50 * 87 / 100 = 43 pixels.
    const int32_t markerX =
        trackLeft + (kMarkerLeft - kTrackLeft) + static_cast<int32_t>(percent * kTrackScale / 100);
    DrawAt(surface, images_.ProgressMarker(), markerX, trackTop + (kMarkerTop - kTrackTop));
    const std::string digits = std::to_string(percent);
    // Glyph widths vary, so the number is measured before it can be centred.
    int32_t width = 0;
    for (char c : digits)
        width += GlyphWidth(c - '0');
    DrawNumber(surface, static_cast<int32_t>(percent), (kScreenWidth - width) / 2,
               panelTop + kLoadingHeight - kLoadingGap - kDigitHeight);
}

void Hud::DrawProgress(Surface& surface, int32_t scrollX, int32_t heroX, int32_t levelWidth) const {
    DrawAt(surface, images_.ProgressTrack(), kTrackLeft, kTrackTop);
    // Also keeps the division below from a zero width; the track is already drawn by then.
    if (levelWidth <= 0)
        return;
    // Scroll plus screen x is the position in the level. At scroll 4000 and screen x 350 in a
    // level 8700 wide, the marker moves 4350 * 87 / 8700 = 43 pixels, to x 197.
    const int64_t travelled = static_cast<int64_t>(scrollX) + heroX;
    const int32_t x = static_cast<int32_t>(kMarkerLeft + travelled * kTrackScale / levelWidth);
    DrawAt(surface, images_.ProgressMarker(), x, kMarkerTop);
}
