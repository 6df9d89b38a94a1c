#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "checker/LevelChecker.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/KeyMask.h"
#include "resources/Config.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

// The checker on the built disc's meadow, played in the test's own process.
namespace {

class LevelCheckerTest : public testing::Test {
  protected:
    void SetUp() override {
        shared = OpenBuiltDisc(backend, dir, BW_DISC_DIR);
        if (!shared)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        config = &shared->config;
        ASSERT_FALSE(config->Cancelled());
    }

    TempDir dir{true};
    TestBackend backend;
    std::unique_ptr<TestContext> shared;
    Config* config = nullptr;
};

TEST_F(LevelCheckerTest, TheMeadowIsFinishableByARouteThatRunsToTheRight) {
    const CheckResult result = CheckLevel(shared->context, "scene/meadow.xml", true, CheckBudget{60, 100000});
    ASSERT_EQ(result.answer, CheckAnswer::Finishable) << DescribeResult(result);
    ASSERT_FALSE(result.route.steps.empty());
    EXPECT_EQ(result.route.steps.front().atMs, 0u);
    EXPECT_NE(result.route.steps.front().keys & keymask::kRight, 0u);
    EXPECT_GT(result.furthestX, 3000) << "the finish of the meadow lies near its right end";
    EXPECT_EQ(DescribeResult(result).rfind("finishable in ", 0), 0u) << DescribeResult(result);
}

TEST_F(LevelCheckerTest, ABudgetOfAFewPlacesAnswersUnknownWithTheFurthestPointSoFar) {
    const CheckResult result = CheckLevel(shared->context, "scene/meadow.xml", true, CheckBudget{60, 5});
    EXPECT_EQ(result.answer, CheckAnswer::Unknown);
    EXPECT_EQ(result.states, 5u);
    EXPECT_TRUE(result.route.steps.empty());
    EXPECT_GT(result.furthestX, 175) << "not a step from the start flag";
    EXPECT_EQ(DescribeResult(result), "unknown");
}

TEST_F(LevelCheckerTest, TheRunningGameKeepsItsClockCursorAndLevelWidth) {
    backend.now = 12345;
    config->SetLevelWidth(1600);
    config->SetSpeedPercent(50);
    GameContext& game = shared->context;
    game.Clock().SetSpeed(70);
    CursorSet cursors("none.xml", nullptr);
    game.SetCursors(&cursors);
    const CheckResult result = CheckLevel(game, "scene/meadow.xml", true, CheckBudget{60, 20});
    EXPECT_NE(result.states, 0u);
    EXPECT_EQ(backend.now, 12345u) << "the checker moved the game's clock";
    EXPECT_EQ(game.Clock().Speed(), 70) << "the checker changed the game clock's speed";
    EXPECT_EQ(game.Cursors(), &cursors);
    EXPECT_EQ(game.Windows().PendingNotifications(), 0u);
    EXPECT_EQ(config->LevelWidth(), 1600);
    EXPECT_EQ(config->CurrentSettings().speedPercent, 50);
}

TEST_F(LevelCheckerTest, ALevelThatDoesNotLoadIsNotCheckedAtAll) {
    const CheckResult result = CheckLevel(shared->context, "scene/missing.xml", true, CheckBudget{});
    EXPECT_NE(result.answer, CheckAnswer::Finishable);
    EXPECT_EQ(result.reason, "no level");
    EXPECT_EQ(result.states, 0u);
    EXPECT_FALSE(backend.QuitRequested()) << "a missing level ended the game";
    EXPECT_TRUE(backend.messages.empty()) << "a missing level asked the player";
}

}  // namespace
