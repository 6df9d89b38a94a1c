#include "anim/FrameClock.h"

#include <gtest/gtest.h>

#include <climits>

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

}  // namespace
