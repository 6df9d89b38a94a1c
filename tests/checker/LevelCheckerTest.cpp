#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "anim/FrameClock.h"
#include "app/GameApp.h"
#include "checker/LevelChecker.h"
#include "platform/Backend.h"
#include "platform/KeyMask.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

// The checker on the built disc's meadow, played in the test's own process.
namespace {

class LevelCheckerTest : public testing::Test {
  protected:
    void SetUp() override {
        config = OpenBuiltDisc(dir, BW_DISC_DIR);
        if (!config)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        ASSERT_FALSE(config->Cancelled());
        TheConfig = config.get();
    }
    void TearDown() override { TheConfig = nullptr; }

    TempDir dir{true};
    TestBackend backend;
    std::unique_ptr<Config> config;
};

TEST_F(LevelCheckerTest, TheMeadowIsFinishableByARouteThatRunsToTheRight) {
    const CheckResult result = CheckLevel("scene/meadow.xml", true, CheckBudget{60, 100000});
    ASSERT_EQ(result.answer, CheckAnswer::Finishable) << DescribeResult(result);
    ASSERT_FALSE(result.route.steps.empty());
    EXPECT_EQ(result.route.steps.front().atMs, 0u);
    EXPECT_NE(result.route.steps.front().keys & keymask::kRight, 0u);
    EXPECT_GT(result.furthestX, 3000) << "the finish of the meadow lies near its right end";
    EXPECT_EQ(DescribeResult(result).rfind("finishable in ", 0), 0u) << DescribeResult(result);
}

// Whatever examples the disc lists, each must be one a child can finish.
TEST_F(LevelCheckerTest, EveryExampleLevelOfTheDiscIsFinishable) {
    const XmlDoc catalogue("examples/Examples.xml", true);
    ASSERT_TRUE(catalogue.IsLoaded());
    int examples = 0;
    for (XmlNode item : catalogue.ElementsByTagName("item")) {
        const std::string file = XmlDoc::Attribute(item, "name");
        SCOPED_TRACE(file);
        const CheckResult result = CheckLevel(file, true, CheckBudget{60, 100000});
        EXPECT_EQ(result.answer, CheckAnswer::Finishable) << DescribeResult(result);
        ++examples;
    }
    EXPECT_GT(examples, 0) << "the examples catalogue lists nothing";
}

TEST_F(LevelCheckerTest, ABudgetOfAFewPlacesAnswersUnknownWithTheFurthestPointSoFar) {
    const CheckResult result = CheckLevel("scene/meadow.xml", true, CheckBudget{60, 5});
    EXPECT_EQ(result.answer, CheckAnswer::Unknown);
    EXPECT_EQ(result.states, 5u);
    EXPECT_TRUE(result.route.steps.empty());
    EXPECT_GT(result.furthestX, 175) << "not a step from the start flag";
    EXPECT_EQ(DescribeResult(result), "unknown");
}

TEST_F(LevelCheckerTest, TheRunningGameKeepsItsClockControllerCursorAndLevelWidth) {
    backend.now = 12345;
    config->SetLevelWidth(1600);
    config->SetSpeedPercent(50);
    GameApp* const game = reinterpret_cast<GameApp*>(&backend);  // only compared, never used
    TheGame = game;
    const CheckResult result = CheckLevel("scene/meadow.xml", true, CheckBudget{60, 20});
    EXPECT_EQ(TheGame, game);
    TheGame = nullptr;
    EXPECT_NE(result.states, 0u);
    EXPECT_EQ(&platform::ThePlatform(), &backend);
    EXPECT_EQ(backend.now, 12345u) << "the checker moved the game's clock";
    EXPECT_EQ(config->LevelWidth(), 1600);
    EXPECT_EQ(config->CurrentSettings().speedPercent, 50);
    EXPECT_EQ(anim::ClockSpeed(), 100);
}

TEST_F(LevelCheckerTest, ALevelThatDoesNotLoadIsNotCheckedAtAll) {
    const CheckResult result = CheckLevel("scene/missing.xml", true, CheckBudget{});
    EXPECT_NE(result.answer, CheckAnswer::Finishable);
    EXPECT_EQ(result.reason, "no level");
    EXPECT_EQ(result.states, 0u);
    EXPECT_FALSE(platform::QuitRequested()) << "a missing level ended the game";
    EXPECT_TRUE(backend.messages.empty()) << "a missing level asked the player";
}

}  // namespace
