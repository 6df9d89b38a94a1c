#include "anim/FrameClock.h"
#include "platform/GameClock.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/TestBackend.h"

namespace {

TEST(FrameClock, FrameFromElapsedTime) {
    struct Case {
        uint32_t start;
        uint32_t now;
        int32_t rate;
        int32_t frame;
    };
    const Case cases[] = {
        // At 10 frames per second each change comes 20 ms early.
        {1000, 1000, 10, 0},
        {1000, 1079, 10, 0},
        {1000, 1080, 10, 1},
        {1000, 1179, 10, 1},
        {1000, 1180, 10, 2},
        {0, 66, 12, 0},
        {0, 67, 12, 1},
        {0, 5000, 0, 0},
        // The clock wraps after 2^32 ms; the elapsed time stays right.
        {0xFFFFFFF0u, 0x00000040u, 10, 1},
        // A negative rate from a file gives a frame that is no frame, never undefined arithmetic.
        {0, 1000, -10, -9},
        {0, 0xFFFFFFFFu, INT_MAX, INT_MAX},
        {0, 0xFFFFFFFFu, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(anim::ClockFrame(c.now, c.start, c.rate), c.frame)
            << "start " << c.start << " now " << c.now << " rate " << c.rate;
    }
}

TEST(FrameClock, SlowedClockAdvancesByItsShareOfThePlatformsTime) {
    struct Case {
        uint32_t platformNow, anchorPlatform, anchorGame;
        int percent;
        uint32_t game;
    };
    const Case cases[] = {
        {3000, 1000, 1000, 50, 2000},
        {3000, 1000, 500, 50, 1500},
        {1000, 1000, 700, 60, 700},
        {1999, 1000, 0, 50, 499},
        {11000, 1000, 0, 90, 9000},
        // Across the platform clock's wrap the elapsed time stays right.
        {0x00000100u, 0xFFFFFF00u, 5, 50, 5 + 0x100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SlowedClock(c.platformNow, c.anchorPlatform, c.anchorGame, c.percent), c.game)
            << c.platformNow << " " << c.percent << "%";
}

TEST(FrameClock, SpeedChangesNeverMoveTheClockBack) {
    TestBackend backend;
    platform::GameClock clock(backend);
    backend.now = 1000;
    clock.SetSpeed(50);
    EXPECT_EQ(clock.Now(), 1000u);
    backend.now = 3000;
    EXPECT_EQ(clock.Now(), 2000u);
    clock.SetSpeed(80);
    backend.now = 4000;
    EXPECT_EQ(clock.Now(), 2800u);
    EXPECT_EQ(clock.Speed(), 80);
    clock.SetSpeed(100);
    EXPECT_EQ(clock.Now(), 4000u) << "full speed is the platform's clock again";
    clock.SetSpeed(0);
    EXPECT_EQ(clock.Speed(), 1) << "a stopped clock is not a speed";
    clock.SetSpeed(250);
    EXPECT_EQ(clock.Speed(), 100);
}

}  // namespace
