#pragma once

#include <cstdint>

// A horizontal standing segment: left end x, height y, length len to the right. Ground lines of a layer and
// the bounds of a sprite are kept in this form, as are the foot segments that actors ask about.
struct Segment {
    int32_t x = 0;
    int32_t y = 0;
    int32_t len = 0;
};

// The answer of every ground, collision and landing query when there is no surface.
constexpr int32_t kNoSurface = 999999;
