#pragma once

#include <cstdint>

namespace anim {

// The game's millisecond clock; 0 when no platform is installed. It is the platform's clock, except while
// slowed, when it advances by percent of every platform millisecond from where it stood.
uint32_t ClockNow();

// From now on the clock runs at percent (1..100) of the platform's speed. Back at 100 it is the platform's
// clock again, which jumps it ahead by the time it lagged; the game slows only inside a run, whose actors
// start over anyway when it ends.
void SetClockSpeed(int percent);
int ClockSpeed();

// The game clock at percent speed since anchorGame, when the platform clock read anchorPlatform then.
uint32_t SlowedClock(uint32_t platformNow, uint32_t anchorPlatform, uint32_t anchorGame, int percent);

// The frame an animation shows after running since start at rate frames per second:
// truncate((now - start) * rate / 1000 + 0.2). The elapsed time is taken modulo 2^32, so the clock may wrap;
// the result is kept inside the 32-bit range whatever the rate.
int32_t ClockFrame(uint32_t now, uint32_t start, int32_t rate);

}  // namespace anim
