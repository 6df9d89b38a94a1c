#pragma once

#include <cstdint>

namespace anim {

// The frame an animation shows after running since start at rate frames per second:
// truncate((now - start) * rate / 1000 + 0.2). The elapsed time is taken modulo 2^32, so the clock may wrap;
// the result is kept inside the 32-bit range whatever the rate.
int32_t ClockFrame(uint32_t now, uint32_t start, int32_t rate);

}  // namespace anim
