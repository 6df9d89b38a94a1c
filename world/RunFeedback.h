#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class Hero;
class HudImages;
class Surface;

// What a run shows a child besides the HUD: points rising as "+100" from the place they were earned, and
// the mine effects on the Hero himself — icy and still while frozen, a fading trail behind him and a snail
// over his head while slowed, glue at his feet while he cannot jump.
class RunFeedback {
  public:
    static constexpr uint32_t kRiseMs = 1000;
    static constexpr int32_t kRiseHeight = 60;
    // Ice blue (0x00BBGGRR) and how strongly a frozen Hero takes it, out of 256.
    static constexpr uint32_t kIceColour = 0x00FFC060;
    static constexpr int kIceAmount = 120;

    explicit RunFeedback(const HudImages& images) : images_(images) {}

    void Clear() { rising_.clear(); }
    // Points earned around the level column sceneX, the top of what earned them at screen row top.
    void AddPoints(int32_t points, int32_t sceneX, int32_t top, uint32_t now);
    // Draws the rising points over the scene scrolled to scrollX and forgets the ones that have risen.
    void DrawPoints(Surface& surface, int32_t scrollX, uint32_t now);
    size_t RisingCount() const { return rising_.size(); }

    // Draws the Hero with the marks of the mine effects running on him.
    void DrawHero(Surface& surface, Hero& hero, uint32_t now) const;

  private:
    struct Rising {
        int32_t points;
        int32_t sceneX;
        int32_t top;
        uint32_t since;
    };
    void DrawRising(Surface& surface, const Rising& rising, int32_t scrollX, uint32_t now) const;
    void DrawGlue(Surface& surface, const Hero& hero, const Rect& picture) const;
    void DrawTrail(Surface& surface, const Hero& hero, const Rect& picture) const;
    void DrawTimerIcons(Surface& surface, const Hero& hero, const Rect& body, uint32_t now) const;

    const HudImages& images_;
    std::vector<Rising> rising_;
};
