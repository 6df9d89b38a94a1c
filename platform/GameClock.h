#pragma once

#include <cstdint>

namespace platform {

class Backend;

// The game's millisecond clock. It is the platform's clock, except while slowed, when it advances by percent
// of every platform millisecond from where it stood.
class GameClock {
  public:
    explicit GameClock(Backend& platform) : platform_(platform) {}

    uint32_t Now() const;
    // From now on the clock runs at percent (1..100) of the platform's speed. Back at 100 it is the
    // platform's clock again, which jumps it ahead by the time it lagged; the game slows only inside a run,
    // whose actors start over anyway when it ends.
    void SetSpeed(int percent);
    int Speed() const { return percent_; }

  private:
    Backend& platform_;
    int percent_ = 100;
    uint32_t anchorPlatform_ = 0;
    uint32_t anchorGame_ = 0;
};

// The game clock at percent speed since anchorGame, when the platform clock read anchorPlatform then.
uint32_t SlowedClock(uint32_t platformNow, uint32_t anchorPlatform, uint32_t anchorGame, int percent);

}  // namespace platform
