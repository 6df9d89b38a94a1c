#pragma once

#include <array>
#include <cstdint>

class HudImages;
class Surface;

// The tallies of a run that the head-up display shows.
struct HudState {
    static constexpr int kMineSlots = 3;

    // Quarter hearts.
    int32_t energy = 0;
    // Hearts shown at least, the ones without energy as empty outlines.
    int32_t heartSlots = 0;
    int32_t score = 0;
    int32_t medals = 0;
    int32_t seconds = 0;
    // Seconds left on each mine's effect and the duration it was last set to.
    std::array<int32_t, kMineSlots> timers{};
    std::array<int32_t, kMineSlots> timerStarts{};
};

// Draws the head-up display and the progress bar of a run over the scene, from the World's HUD pictures.
// Missing pictures draw nothing.
class Hud {
  public:
    static constexpr int kDigitColon = 10;

    explicit Hud(const HudImages& images) : images_(images) {}

    void DrawHud(Surface& surface, const HudState& state) const;
    // heroX is the Hero's screen x; the marker moves along the track as he crosses the level.
    void DrawProgress(Surface& surface, int32_t scrollX, int32_t heroX, int32_t levelWidth) const;
    // A level being loaded: the run's track on a dark panel in the middle of the screen, its marker as far
    // along as done is of total, and the share in per cent under it.
    void DrawLoading(Surface& surface, int64_t done, int64_t total) const;

    // Where glyph g (0..9, or the colon) lies in the digit picture; width 0 for no glyph.
    static int32_t GlyphSourceX(int glyph);
    static int32_t GlyphWidth(int glyph);
    // Draws glyph g with its left edge at x, top at y; returns the x after it.
    int32_t DrawGlyph(Surface& surface, int glyph, int32_t x, int32_t y) const;

  private:
    void DrawHealth(Surface& surface, int32_t energy, int32_t slots) const;
    void DrawScore(Surface& surface, int32_t score) const;
    void DrawMedals(Surface& surface, int32_t medals) const;
    void DrawNumber(Surface& surface, int32_t value, int32_t x, int32_t y) const;
    void DrawTime(Surface& surface, int32_t seconds) const;
    void DrawMines(Surface& surface, const HudState& state) const;

    const HudImages& images_;
};
