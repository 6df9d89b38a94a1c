#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class Surface;

// A copy of one rectangle of a surface, taken before something is drawn there, so that only what was
// drawn afterwards can be tinted or faded: a frozen figure turns icy, a hint text looks greyed.
class SurfaceSnapshot {
  public:
    // The area is clipped to the surface.
    SurfaceSnapshot(const Surface& surface, Rect area);

    const Rect& Area() const { return area_; }
    // Pixels changed since the snapshot are mixed with colour (0x00BBGGRR) by amount / 256.
    void TintChanges(Surface& surface, uint32_t colour, int amount) const;
    // Pixels changed since the snapshot are mixed back with what was there before by amount / 256.
    void FadeChanges(Surface& surface, int amount) const;

  private:
    template <typename Mix>
    void MixChanges(Surface& surface, Mix mix) const;

    Rect area_;
    std::vector<uint16_t> before_;
};
