#include "platform/GameClock.h"

#include <algorithm>

#include "platform/Backend.h"

namespace platform {

uint32_t SlowedClock(uint32_t platformNow, uint32_t anchorPlatform, uint32_t anchorGame, int percent) {
    const uint64_t passed = platformNow - anchorPlatform;
    return anchorGame + static_cast<uint32_t>(passed * static_cast<uint64_t>(percent) / 100);
}

uint32_t GameClock::Now() const {
    const uint32_t now = platform_.Milliseconds();
    if (percent_ >= 100)
        return now;
    return SlowedClock(now, anchorPlatform_, anchorGame_, percent_);
}

void GameClock::SetSpeed(int percent) {
    const int clamped = std::clamp(percent, 1, 100);
    // Anchored where the clock stands, so a change of speed never moves it back.
    anchorGame_ = Now();
    anchorPlatform_ = platform_.Milliseconds();
    percent_ = clamped;
}

}  // namespace platform
