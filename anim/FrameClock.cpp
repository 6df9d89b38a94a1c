/*
 * Turns elapsed milliseconds and a frame rate into a frame number.
 */
#include "anim/FrameClock.h"

#include <cmath>
#include <limits>

namespace anim {
int32_t ClockFrame(uint32_t now, uint32_t start, int32_t rate) {
    const uint32_t elapsed = now - start;
    // At rate 10, 90 ms give 0.9 + 0.2, truncated to frame 1.
    const double frame = std::trunc(static_cast<double>(elapsed) * rate * 0.001 + 0.2);
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // Limits are tested first because converting an out-of-range double is undefined.
    if (frame <= kLowest)
        return std::numeric_limits<int32_t>::min();
    if (frame >= kHighest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frame);
}

}  // namespace anim
