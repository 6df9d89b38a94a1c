#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/Opponent.h"
#include "anim/FrameClock.h"
#include "app/GameApp.h"
#include "checker/LevelChecker.h"
#include "checker/Simulation.h"
#include "platform/Backend.h"
#include "platform/KeyMask.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

// The checker on the built disc's meadow, played in the test's own process.
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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

// The Hero and every opponent, tick by tick.
std::vector<std::string> PlayTrace(Simulation& sim, uint32_t ms) {
    std::vector<std::string> trace;
    sim.Restart();
    while (sim.RunMs() < ms && !sim.Ended()) {
        sim.Tick(keymask::kRight | (sim.RunMs() % 1500 < 100 ? keymask::kUp : 0));
        std::string line = std::to_string(sim.RunMs()) + ": Hero " + std::to_string(sim.HeroLevelX());
        for (const auto& actor : sim.GetWorld().Actors())
            line += ", " + actor->Name() + " " + std::to_string(actor->X()) + " " +
                    std::to_string(actor->Y()) + " heading " + std::to_string(actor->Dir());
        trace.push_back(line);
    }
    return trace;
}

// The search plays a level from its start again and again: each run must go as the first did, whatever
// the runs before it left behind (opponents that turned, were struck or flew off).
TEST_F(LevelCheckerTest, ARunGoesTheSameWhateverRunsCameBeforeIt) {
    std::string level = ReadText(std::filesystem::path(BW_DISC_DIR) / "scr" / "scene" / "meadow.xml");
    std::string opponents;
    for (const char* object : {"ptica", "begun", "bik", "strelok"})
        for (int i = 0; i < 2; ++i)
            opponents += "<opponent src=\"objects/" + std::string(object) + ".xml\" x=\"" +
                         std::to_string(700 + 400 * i + 97 * static_cast<int>(opponents.size() % 7)) +
                         "\" y=\"152\" direction=\"" + std::to_string(i) + "\"/>\n";
    const size_t end = level.find("</opponents>");
    ASSERT_NE(end, std::string::npos);
    level.insert(end, opponents);
    dir.Write("crowd.cci", level);
    Simulation fresh(dir.File("crowd.cci"), false, "");
    ASSERT_TRUE(fresh.Loaded());
    const std::vector<std::string> first = PlayTrace(fresh, 12000);
    for (const uint32_t before : {1000u, 4000u, 9000u}) {
        SCOPED_TRACE(before);
        Simulation again(dir.File("crowd.cci"), false, "");
        again.Restart();
        for (uint32_t ms = 0; ms < before && !again.Ended(); ms += kCheckTickMs)
            again.Tick(ms / 700 % 2 ? keymask::kLeft | keymask::kShift : keymask::kRight | keymask::kSpace);
        const std::vector<std::string> next = PlayTrace(again, 12000);
        ASSERT_EQ(next.size(), first.size());
        for (size_t tick = 0; tick < first.size(); ++tick)
            ASSERT_EQ(next[tick], first[tick]) << "tick " << tick;
    }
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
