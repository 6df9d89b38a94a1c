/*
 * Turns platform milliseconds into game time and game time into frame numbers. One file-wide
 * record holds the speed and the two anchors from which slowed time is counted.
 */
#include "anim/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Backend.h"

namespace anim {
namespace {

struct Slowing {
    int percent = 100;
    uint32_t anchorPlatform = 0;
    uint32_t anchorGame = 0;
};
Slowing slowing;

uint32_t PlatformNow() {
    return platform::HasPlatform() ? platform::ThePlatform().Milliseconds() : 0;
}

}  // namespace

uint32_t SlowedClock(uint32_t platformNow, uint32_t anchorPlatform, uint32_t anchorGame, int percent) {
    // The 32-bit subtraction survives a clock wrap, and the wider product cannot overflow: 300 ms
    // at 50 percent adds 150.
    const uint64_t passed = platformNow - anchorPlatform;
    return anchorGame + static_cast<uint32_t>(passed * static_cast<uint64_t>(percent) / 100);
}

uint32_t ClockNow() {
    const uint32_t now = PlatformNow();
    if (slowing.percent >= 100)
        return now;
    return SlowedClock(now, slowing.anchorPlatform, slowing.anchorGame, slowing.percent);
}

void SetClockSpeed(int percent) {
    const int clamped = std::clamp(percent, 1, 100);
    // Anchored where the clock stands, so a change of speed never moves it back.
    slowing.anchorGame = ClockNow();
    // Both anchors are set before percent, because ClockNow above must still read the old speed.
    slowing.anchorPlatform = PlatformNow();
    slowing.percent = clamped;
}

int ClockSpeed() {
    return slowing.percent;
}

int32_t ClockFrame(uint32_t now, uint32_t start, int32_t rate) {
    const uint32_t elapsed = now - start;
    // The 0.2 brings frames forward: at rate 12, frame 1 shows from 67 ms instead of 84.
    const double frame = std::trunc(static_cast<double>(elapsed) * rate * 0.001 + 0.2);
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    if (frame <= kLowest)
        return std::numeric_limits<int32_t>::min();
    if (frame >= kHighest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frame);
}

}  // namespace anim
