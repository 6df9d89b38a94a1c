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

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kGround = 152;
constexpr int kStartFlag = 120;
constexpr int kFinishX = 3740;
constexpr Point kFirstSavedGame{140, 171};
// The second Enter of the hero selection starts the run in the tick at this clock reading.
constexpr int kRunStartMs = 3952;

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
    FlowRunner::Result Check(const std::string& level, const std::string& options = "") {
        runner.WriteFile("level.cci", std::vector<uint8_t>(level.begin(), level.end()));
        return runner.RunProgram("--check-level level.cci " + options);
    }

    // Loads level.cci as the only saved game from the title, starts the run and plays the route's lines.
    nlohmann::json PlayRoute(const std::string& level, const std::string& routeLines, int routeEndMs) {
        const ScreenLayout title(kScripts / "title.scr");
        const ScreenLayout load(kDiscScripts / "load.scr");
        EXPECT_TRUE(title.IsOk() && load.IsOk());
        std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
        runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        auto click = [](Point p, int at) {
            return "at " + std::to_string(at) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) +
                   "\n";
        };
        std::string script = "at 2000 char 32\n" + click(title.Centre(902), 2500) +
                             click(kFirstSavedGame, 2900) + click(load.Centre(304), 3050) +
                             "at 3650 char 13\nat 3950 char 13\n";
        std::istringstream lines(routeLines);
        for (std::string line; std::getline(lines, line);) {
            std::smatch at;
            if (std::regex_match(line, at, std::regex(R"(at (\d+) (.*))")))
                script += "at " + std::to_string(kRunStartMs + std::stoi(at[1])) + " " + at[2].str() + "\n";
        }
        const int end = kRunStartMs + routeEndMs;
        script += "at " + std::to_string(end) + " dump touched.json\nat " + std::to_string(end + 4000) +
                  " dump after.json\nat " + std::to_string(end + 4100) + " quit\n";
        const auto run = runner.Run(script, "--max-ticks " + std::to_string((end + 8000) / 16));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return runner.ReadDump("touched.json");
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

TEST_F(CheckerFlowTest, FinishableLevelsHaveRoutesThatFinishThemInTheGame) {
    constexpr int kLedgeX = 3700;
    const struct {
        const char* name;
        std::string level;
        bool leaps;
    } cases[] = {
        {"plain meadow", Meadow(kFlat, ""), false},
        {"finish on a ledge one pillar high",
         Meadow(kFlat, PillarBlock(kLedgeX, 3, 1), kGround + 116, kLedgeX + 60), true},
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
        ASSERT_NE(route.find("key right down"), std::string::npos) << route;
        EXPECT_EQ(route.find("key up down") != std::string::npos, c.leaps) << route;
        const nlohmann::json touched = PlayRoute(c.level, route, static_cast<int>(length * 1000));
        ASSERT_TRUE(touched["world"]["playing"].is_boolean()) << touched.dump();
        EXPECT_GT(touched["world"]["energy"].get<int>(), 0);
        // The game shows its results card only after a finished run.
        const nlohmann::json after = runner.ReadDump("after.json");
        EXPECT_EQ(after["screens"], nlohmann::json::array({"quest_results.SCR"}))
            << touched["world"]["hero"].dump() << after["screens"].dump();
    }
}
}  // namespace

namespace {
TEST_F(CheckerFlowTest, AWallBeyondTheHerosReachIsNotFinishableAndHeIsStuckAtTheWall) {
    // Near the start, so that every place before it is soon tried; the budget only guards a loaded machine.
    // Five high and three wide: no jump or somersault gets over or through it.
    constexpr int kWallX = 500;
    const auto check = Check(Meadow(kFlat, PillarBlock(kWallX, 3, 5)), "--budget-seconds 300");
    EXPECT_EQ(check.exitCode, 1) << check.output << check.errors;
    std::smatch stuck;
    ASSERT_TRUE(std::regex_match(check.output, stuck,
                                 std::regex(R"(not finishable: stuck at x=(\d+) \(too high\)\n)")))
        << check.output;
    const int x = std::stoi(stuck[1]);
    EXPECT_GT(x, kWallX - 80) << "stopped short of the wall";
    EXPECT_LE(x, kWallX) << "beyond the wall";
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
