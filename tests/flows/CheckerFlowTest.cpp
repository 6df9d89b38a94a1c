#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"

// The level checker of the built program on levels of the disc's meadow: its answers, and its routes played
// through the headless game from the title.
namespace {

const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kGround = 152;
constexpr int kStartFlag = 120;
constexpr int kFinishX = 3740;

struct Ground {
    int x;
    int y;
    int len;
};

// The meadow with its work layer's ground replaced, a start flag, the finish at (finishX, finishY) and the
// given barriers (as the constructor saves them).
std::string Meadow(const std::vector<Ground>& ground, const std::string& barriers, int finishY = kGround,
                   int finishX = kFinishX) {
    std::string level = ReadText(kDiscScripts / "scene" / "meadow.xml");
    std::string bounds = "\n";
    for (const Ground& g : ground)
        bounds += "    <bound x=\"" + std::to_string(g.x) + "\" y=\"" + std::to_string(g.y) + "\" len=\"" +
                  std::to_string(g.len) + "\"/>\n";
    level = std::regex_replace(level, std::regex(R"((\s*<bound [^>]*/>)+)"), bounds,
                               std::regex_constants::format_first_only);
    const std::string objects =
        "    <opponent src=\"objects/start.xml\" x=\"" + std::to_string(kStartFlag) + "\" y=\"" +
        std::to_string(kGround) + "\" direction=\"0\"/>\n    <opponent src=\"objects/finish.xml\" x=\"" +
        std::to_string(finishX) + "\" y=\"" + std::to_string(finishY) + "\" direction=\"0\"/>\n";
    level = std::regex_replace(level, std::regex(R"(<opponents>[\s\S]*</opponents>)"),
                               "<opponents>\n" + objects + "  </opponents>");
    return std::regex_replace(level, std::regex(R"(<barriers\s*/>|<barriers>[\s\S]*</barriers>)"),
                              "<barriers>\n" + barriers + "  </barriers>");
}

const std::vector<Ground> kFlat{{0, kGround, 4000}};

class CheckerFlowTest : public ::testing::Test {
  protected:
    // The level is checked as the only saved game, FLOW.
    FlowRunner::Result Check(const std::string& level, const std::string& options = "") {
        std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
        runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        return runner.RunProgram("--check-level GAMES/FLOW.cci " + options);
    }

    // Plays the route script the check wrote, from the title, and answers the screens open when it is over.
    nlohmann::json PlayRoute(const std::string& routeScript) {
        std::smatch last;
        EXPECT_TRUE(std::regex_search(routeScript, last, std::regex(R"(at (\d+) [^\n]*\n$)"))) << routeScript;
        const int end = std::stoi(last[1]);
        const std::string script = routeScript + "at " + std::to_string(end + 100) + " dump after.json\nat " +
                                   std::to_string(end + 200) + " quit\n";
        const auto run = runner.Run(script, "--max-ticks " + std::to_string((end + 4000) / 16));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return runner.ReadDump("after.json");
    }

    FlowRunner runner{BW_DISC_DIR};
};

// Pillars as the constructor saves them: columns side by side from x, rows stacked from the ground.
std::string PillarBlock(int x, int columns, int rows) {
    std::string barriers;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            barriers += "    <barrier src=\"barriers/meadow_pillar.xml\" x=\"" +
                        std::to_string(x + 60 * column) + "\" y=\"" + std::to_string(kGround + 116 * row) +
                        "\" type=\"1\"/>\n";
    return barriers;
}

// Opponents of one kind side by side, 40 pixels apart: wider than any jump.
std::string OpponentRow(const std::string& object, int x, int count) {
    std::string opponents;
    for (int i = 0; i < count; ++i)
        opponents += "    <opponent src=\"objects/" + object + "\" x=\"" + std::to_string(x + 40 * i) +
                     "\" y=\"" + std::to_string(kGround) + "\" direction=\"0\"/>\n";
    return opponents;
}

std::string WithOpponents(std::string level, const std::string& opponents) {
    return std::regex_replace(level, std::regex("  </opponents>"), opponents + "  </opponents>");
}

TEST_F(CheckerFlowTest, FinishableLevelsHaveRoutesThatFinishThemInTheGame) {
    constexpr int kLedgeX = 3700;
    // The up and shift keys pressed together: a somersault.
    const std::string somersault = R"(at (\d+) key up down\nat \1 key lshift down\n)";
    const std::string strike = "key space down\n";
    const struct {
        const char* name;
        std::string level;
        bool leaps;
        // What the route must do (a regular expression), and the key whose lines, taken out of the route,
        // leave a run that does not get there.
        std::string needs;
        const char* neededKey;
    } cases[] = {
        {"plain meadow", Meadow(kFlat, ""), false, "", nullptr},
        // A leap onto a ground line lands on it however high it is, so the Hero gets down into the ditch and
        // leaps out of it.
        {"a deep ditch wider than the longest jump",
         Meadow({{0, kGround, 1000}, {1000, kGround - 300, 600}, {1600, kGround, 2400}}, ""), true, "",
         nullptr},
        // No jump clears them: he gets through losing hearts, and they last.
        {"thirty strikers in a row, passed by losing hearts",
         WithOpponents(Meadow(kFlat, ""), OpponentRow("bik.xml", 800, 30)), false, "", nullptr},
        {"finish on a ledge one pillar high, above the highest jump",
         Meadow(kFlat, PillarBlock(kLedgeX, 3, 1), kGround + 116, kLedgeX + 60), true, somersault, "lshift"},
        // Hearts do not last along eighty of them: some must be struck down on the way.
        {"eighty strikers in a row", WithOpponents(Meadow(kFlat, ""), OpponentRow("bik.xml", 400, 80)), false,
         strike, "space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = Check(c.level, "--route route.txt --budget-seconds 300");
        ASSERT_EQ(check.exitCode, 0) << check.output << check.errors;
        std::smatch seconds;
        ASSERT_TRUE(std::regex_match(check.output, seconds, std::regex(R"(finishable in (\d+\.\d) s\n)")))
            << check.output;
        const double length = std::stod(seconds[1]);
        // Walking or running the level's width, not standing about.
        EXPECT_GT(length, 5.0);
        EXPECT_LT(length, 90.0);
        const std::string route = runner.ReadText("route.txt");
        ASSERT_EQ(route.rfind("# From the title", 0), 0u) << route;
        ASSERT_NE(route.find("key right down"), std::string::npos) << route;
        EXPECT_EQ(route.find("key up down") != std::string::npos, c.leaps) << route;
        // The game shows its results card only after a finished run.
        const nlohmann::json after = PlayRoute(route);
        EXPECT_EQ(after["screens"], nlohmann::json::array({"quest_results.SCR"})) << after.dump();
        if (c.neededKey != nullptr) {
            EXPECT_TRUE(std::regex_search(route, std::regex(c.needs))) << route;
            const std::string without = std::regex_replace(
                route, std::regex("at \\d+ key " + std::string(c.neededKey) + " (down|up)\n"), "");
            EXPECT_NE(PlayRoute(without)["screens"], nlohmann::json::array({"quest_results.SCR"})) << without;
        }
    }
}

// Nine games listed before it: the route's script turns the list's page to reach the game.
TEST_F(CheckerFlowTest, ARouteFindsItsGameOnALaterPageOfTheList) {
    const std::string level = Meadow(kFlat, "");
    std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
    for (int i = 0; i < 9; ++i)
        runner.WriteFile("GAMES/A" + std::to_string(i) + ".cci",
                         std::vector<uint8_t>(level.begin(), level.end()));
    const auto check = Check(level, "--route route.txt --budget-seconds 300");
    ASSERT_EQ(check.exitCode, 0) << check.output << check.errors;
    const std::string route = runner.ReadText("route.txt");
    const ScreenLayout load(kDiscScripts / "load.scr");
    const Point pageDown = load.Centre(303);
    EXPECT_NE(route.find("click " + std::to_string(pageDown.x) + " " + std::to_string(pageDown.y)),
              std::string::npos)
        << route;
    EXPECT_EQ(PlayRoute(route)["screens"], nlohmann::json::array({"quest_results.SCR"}));
}

TEST_F(CheckerFlowTest, ARouteForALevelOutsideTheGamesFolderHoldsOnlyTheKeys) {
    const std::string level = Meadow(kFlat, "");
    runner.WriteFile("level.cci", std::vector<uint8_t>(level.begin(), level.end()));
    const auto check = runner.RunProgram("--check-level level.cci --route route.txt --budget-seconds 300");
    ASSERT_EQ(check.exitCode, 0) << check.output << check.errors;
    EXPECT_NE(check.errors.find("not a saved game"), std::string::npos) << check.errors;
    const std::string route = runner.ReadText("route.txt");
    EXPECT_EQ(route.find("click"), std::string::npos) << route;
    EXPECT_NE(route.find("at 0 key right down\n"), std::string::npos) << route;
}

// Near the start, so that every place before the stop is soon tried; the budget only guards a loaded
// machine.
TEST_F(CheckerFlowTest, LevelsThatCannotBeFinishedStopTheHeroWhereTheWayEnds) {
    constexpr int kWallX = 500;
    constexpr int kCatchersX = 800;
    const struct {
        const char* name;
        std::string level;
        const char* reason;
        int stopsAfter;
        int stopsBy;
    } cases[] = {
        // Five high and three wide: no jump or somersault gets over or through it.
        {"a wall beyond the Hero's reach", Meadow(kFlat, PillarBlock(kWallX, 3, 5)), "too high", kWallX - 80,
         kWallX},
        {"catchers wider than any jump",
         WithOpponents(Meadow(kFlat, ""), OpponentRow("kapkan.xml", kCatchersX, 8)), "a trap",
         kCatchersX - 200, kCatchersX + 8 * 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = Check(c.level, "--budget-seconds 300");
        EXPECT_EQ(check.exitCode, 1) << check.output << check.errors;
        std::smatch stuck;
        ASSERT_TRUE(std::regex_match(check.output, stuck,
                                     std::regex(R"(not finishable: stuck at x=(\d+) \((.*)\)\n)")))
            << check.output;
        EXPECT_EQ(stuck[2], c.reason);
        const int x = std::stoi(stuck[1]);
        EXPECT_GT(x, c.stopsAfter) << "stopped short";
        EXPECT_LE(x, c.stopsBy) << "went beyond";
    }
}

TEST_F(CheckerFlowTest, ABudgetTooSmallForTheSearchAnswersUnknown) {
    // The finish hangs high in the air: every place on the level must be tried before "not finishable".
    const auto check = Check(Meadow(kFlat, PillarBlock(2400, 3, 5), 450, 3000), "--budget-states 20");
    EXPECT_EQ(check.exitCode, 3) << check.output << check.errors;
    EXPECT_EQ(check.output, "unknown\n");
}

TEST_F(CheckerFlowTest, ALevelThatCannotBeReadIsRefused) {
    const auto check = Check("not a level");
    EXPECT_EQ(check.exitCode, 2) << check.output;
    EXPECT_NE(check.errors.find("cannot be read"), std::string::npos) << check.errors;
}
}  // namespace
