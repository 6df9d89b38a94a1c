/*
 * Adds earned points at a level position and time, draws them at chosen times and checks where the
 * rising numbers stand, when they fade and when they are gone. The time is passed in with each
 * call, so the cases need no waiting. A number past its time is expected to have left RisingCount
 * once a drawing with that time was made.
 */
#include "world/RunFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/AnimFixtures.h"
#include "world/Hud.h"
#include "world/HudImages.h"

namespace {

using fixtures::Filled;

constexpr int kPlusW = 10;
constexpr int kPlusH = 11;
constexpr char kPlus = 'P';
// The whole digit picture has this one value, so the tests see where digits stand but not which
// ones they are.
constexpr char kDigit = 'd';

class RunFeedbackTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("int\\plus.bmp", Filled(kPlusW, kPlusH, kPlus));
        disc.AddBitmap("cifri.bmp", Filled(300, 31, kDigit));
        ASSERT_TRUE(disc.Open());
        images = std::make_unique<HudImages>(disc.GetConfig());
        feedback = std::make_unique<RunFeedback>(*images);
    }
    // Counts the pixels that are not 0. After Draw, which clears the screen first, a count of 0
    // means that nothing was drawn.
    int CountLit() const {
        int lit = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                lit += screen.At(x, y) != 0 ? 1 : 0;
        return lit;
    }
    void Draw(int32_t scrollX, uint32_t now) {
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        feedback->DrawPoints(screen.surface, scrollX, now);
    }

    fixtures::DataDisc disc;
    fixtures::Screen screen;
    std::unique_ptr<HudImages> images;
    std::unique_ptr<RunFeedback> feedback;
};

// "+100" is centred on the column where it was earned, sits on the top of what earned it, rises with time
// and is gone once risen.
TEST_F(RunFeedbackTest, PointsRiseFromWhereTheyWereEarned) {
    feedback->AddPoints(100, 500, 300, 1000);
    const int width = kPlusW + Hud::GlyphWidth(1) + 2 * Hud::GlyphWidth(0);
    // 500 is a column of the level: with a scroll of 200 it is screen column 300, and half the
    // width goes to the left of it.
    const int left = 500 - 200 - width / 2;
    struct Case {
        uint32_t now;
        int top;
    };
    // 500 ms after the start the number has risen half of kRiseHeight, which fits a kRiseMs of
    // 1000. The digits are 31 high, so at the start their top is at 300 - 31 = 269.
    const Case cases[] = {{1000, 300 - 31}, {1500, 300 - 31 - RunFeedback::kRiseHeight / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.now));
        Draw(200, c.now);
        const int plusTop = c.top + (31 - kPlusH) / 2;
        EXPECT_EQ(screen.At(left, plusTop), kPlus);
        EXPECT_EQ(screen.At(left + kPlusW - 1, plusTop + kPlusH - 1), kPlus);
        EXPECT_EQ(screen.At(left - 1, plusTop), 0);
        EXPECT_EQ(screen.At(left + kPlusW, c.top), kDigit) << "the digits follow the sign";
        EXPECT_EQ(screen.At(left + width - 1, c.top + 30), kDigit);
        EXPECT_EQ(screen.At(left + width, c.top), 0);
        EXPECT_EQ(screen.At(left + kPlusW, c.top + 31), 0);
    }
    EXPECT_EQ(feedback->RisingCount(), 1u);
    // An age of exactly kRiseMs already counts as risen.
    Draw(200, 1000 + RunFeedback::kRiseMs);
    EXPECT_EQ(feedback->RisingCount(), 0u);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(RunFeedbackTest, NearTheTopThePointsFadeAndSeveralRiseApart) {
    feedback->AddPoints(50, 100, 400, 0);
    feedback->AddPoints(200, 600, 400, 300);
    feedback->AddPoints(0, 300, 400, 300);  // nothing earned, nothing shown
    EXPECT_EQ(feedback->RisingCount(), 2u);
    Draw(0, 950);
    // At 950 the first number is 950 ms old and the second 650. The rise grows evenly with age and
    // is rounded down to whole pixels.
    const int fadedTop = 400 - 31 - static_cast<int>(950 * RunFeedback::kRiseHeight / RunFeedback::kRiseMs);
    const int fadedLeft = 100 - (kPlusW + Hud::GlyphWidth(5) + Hud::GlyphWidth(0)) / 2;
    const uint16_t faded = screen.At(fadedLeft + kPlusW, fadedTop);
    EXPECT_NE(faded, kDigit) << "an old rising number fades";
    EXPECT_NE(faded, 0);
    const int freshTop = 400 - 31 - static_cast<int>(650 * RunFeedback::kRiseHeight / RunFeedback::kRiseMs);
    const int freshLeft = 600 - (kPlusW + Hud::GlyphWidth(2) + 2 * Hud::GlyphWidth(0)) / 2;
    EXPECT_EQ(screen.At(freshLeft + kPlusW, freshTop), kDigit);
    Draw(0, 1100);
    EXPECT_EQ(feedback->RisingCount(), 1u) << "the first has risen, the second not yet";
    feedback->Clear();
    EXPECT_EQ(feedback->RisingCount(), 0u);
}

}  // namespace
