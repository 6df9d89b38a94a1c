#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "flows/FlowRunner.h"

// "Can this level be finished?" in the constructor (F6) on levels of the disc's meadow: the answer's dialog,
// the view at the furthest point for a level that cannot be finished, and the found route played as a ghost.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kGround = 152;
constexpr int kScreenHeight = 600;
constexpr Point kFirstSavedGame{140, 171};
// The constructor is up with the loaded level by then.
constexpr int kConstructorMs = 3600;
// Where the view puts the furthest point: beside the answer's dialog, which takes the middle.
constexpr int kMarkViewX = 120;

// The meadow on flat ground with a start flag at 120, the finish at (3740, finishY) and the given barriers.
std::string Meadow(const std::string& barriers, int finishY = kGround) {
    std::string level = ReadText(kDiscScripts / "scene" / "meadow.xml");
    level = std::regex_replace(level, std::regex(R"((\s*<bound [^>]*/>)+)"),
                               "\n    <bound x=\"0\" y=\"" + std::to_string(kGround) + "\" len=\"4000\"/>\n",
                               std::regex_constants::format_first_only);
    const std::string objects =
        "    <opponent src=\"objects/start.xml\" x=\"120\" y=\"" + std::to_string(kGround) +
        "\" direction=\"0\"/>\n    <opponent src=\"objects/finish.xml\" x=\"3740\" y=\"" +
        std::to_string(finishY) + "\" direction=\"0\"/>\n";
    level = std::regex_replace(level, std::regex(R"(<opponents>[\s\S]*</opponents>)"),
                               "<opponents>\n" + objects + "  </opponents>");
    return std::regex_replace(level, std::regex(R"(<barriers\s*/>|<barriers>[\s\S]*</barriers>)"),
                              "<barriers>\n" + barriers + "  </barriers>");
}

// Pillars side by side from x, stacked from the ground.
std::string PillarBlock(int x, int columns, int rows) {
    std::string barriers;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            barriers += "    <barrier src=\"barriers/meadow_pillar.xml\" x=\"" +
                        std::to_string(x + 60 * column) + "\" y=\"" + std::to_string(kGround + 116 * row) +
                        "\" type=\"1\"/>\n";
    return barriers;
}

std::string At(int ms, const std::string& line) {
    return "at " + std::to_string(ms) + " " + line + "\n";
}

std::string ClickAt(int ms, Point p) {
    return At(ms, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
}

bool HasScreen(const nlohmann::json& dump, const std::string& name) {
    for (const auto& screen : dump["screens"])
        if (screen == name)
            return true;
    return false;
}

class CheckUiFlowTest : public ::testing::Test {
  protected:
    // Loads level as the only saved game, asks in the constructor (F6 unless another line is given), shoots
    // the answer as shotName and goes on with the given lines.
    FlowRunner::Result Run(const std::string& level, const std::string& shotName, const std::string& lines,
                           int endMs, const std::string& ask = "press f6") {
        std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
        runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        const std::string script = At(2000, "char 32") + ClickAt(2500, title.Centre(902)) +
                                   ClickAt(2900, kFirstSavedGame) + ClickAt(3050, load.Centre(304)) +
                                   At(kConstructorMs, ask) + At(kConstructorMs + 400, "dump asked.json") +
                                   At(kConstructorMs + 450, "shot " + shotName) + lines + At(endMs, "quit");
        return runner.Run(script, "--max-ticks " + std::to_string(endMs / 16 + 100));
    }
    // With $BW_FLOW_KEEP set, the run's folder (scripts, shots, saved games) is copied there for a look.
    void TearDown() override {
        const char* keep = std::getenv("BW_FLOW_KEEP");
        if (keep == nullptr)
            return;
        const std::filesystem::path from = std::filesystem::path(runner.ShotPath("x")).parent_path();
        std::filesystem::copy(
            from, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout load{kDiscScripts / "load.scr"};
    ScreenLayout finishable{kDiscScripts / "quest_check_ok.SCR"};
    ScreenLayout constructor{kScripts / "MainInt.scr"};
};

// A wall too high to pass: the answer says so, and the view moves to where the Hero stops, before the wall,
// where a pin shows for a few seconds.
TEST_F(CheckUiFlowTest, AWallTooHighIsShownWhereTheHeroStops) {
    constexpr int kWallX = 1600;
    const auto run =
        Run(Meadow(PillarBlock(kWallX, 3, 5)), "not_finishable.png",
            At(kConstructorMs + 600, "char 13") + At(kConstructorMs + 900, "dump closed.json") +
                At(kConstructorMs + 950, "shot marked.png") + At(kConstructorMs + 5600, "shot expired.png"),
            kConstructorMs + 5700);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto asked = runner.ReadDump("asked.json");
    EXPECT_TRUE(HasScreen(asked, "quest_check_high.SCR")) << asked.dump();
    const int scrollX = asked["world"]["scrollX"];
    // The furthest point is at most a Hero's width before the wall, left of the dialog.
    EXPECT_GT(scrollX, kWallX - kMarkViewX - 120);
    EXPECT_LE(scrollX, kWallX - kMarkViewX);
    EXPECT_FALSE(HasScreen(runner.ReadDump("closed.json"), "quest_check_high.SCR")) << "the answer stays";
    // The pin's tip is on the ground at the furthest point.
    const Rect pin{kMarkViewX - 20, kScreenHeight - kGround - 56, kMarkViewX + 20, kScreenHeight - kGround};
    EXPECT_GT(CountDifferences(runner.ReadShot("marked.png"), runner.ReadShot("expired.png"), pin), 400)
        << "no pin, or a pin that stays";
}

// The plain meadow can be finished (asked by the constructor's button); "Show" plays the found route with no
// key held, scores nothing and ends back in the constructor.
TEST_F(CheckUiFlowTest, AFinishableLevelsRouteIsPlayedAsAGhost) {
    ASSERT_TRUE(finishable.Has(3000) && finishable.Has(3001) && constructor.Has(142));
    constexpr int kShowMs = kConstructorMs + 600;
    const auto run = Run(Meadow(""), "finishable.png",
                         ClickAt(kShowMs, finishable.Centre(3000)) + At(kShowMs + 1000, "dump early.json") +
                             At(kShowMs + 3000, "dump later.json") + At(kShowMs + 3050, "shot ghost.png") +
                             At(kShowMs + 60000, "dump after.json"),
                         kShowMs + 60100,
                         "click " + std::to_string(constructor.Centre(142).x) + " " +
                             std::to_string(constructor.Centre(142).y));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(HasScreen(runner.ReadDump("asked.json"), "quest_check_ok.SCR"));
    const auto early = runner.ReadDump("early.json");
    const auto later = runner.ReadDump("later.json");
    ASSERT_TRUE(early["world"]["playing"] == true && later["world"]["playing"] == true) << early.dump();
    EXPECT_GT(later["world"]["hero"]["x"].get<int>(), early["world"]["hero"]["x"].get<int>() + 100)
        << "the ghost does not go";
    const auto after = runner.ReadDump("after.json");
    EXPECT_EQ(after["world"]["playing"], false);
    EXPECT_TRUE(HasScreen(after, "MainInt.scr")) << after.dump();
    EXPECT_EQ(after["screens"].size(), 1u) << "a card or question after the ghost: " << after.dump();
    EXPECT_FALSE(std::filesystem::exists(runner.ShotPath("score.dat")));
}

// Green, or orange, as the marks are drawn: a tick on green, a question mark on orange.
int CountColoured(const FlowRunner::Shot& shot, Rect area, bool green) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t c = shot.At(x, y);
            const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
                      b = static_cast<int>(c & 0xFF);
            count += green ? (g > r + 40 && g > b + 40) : (r > g + 30 && g > b + 60);
        }
    return count;
}

// Saving a level never checked checks it on the side; the saved-games list then shows a tick beside it and
// a question mark beside a game never checked.
TEST_F(CheckUiFlowTest, ASavedLevelIsCheckedAndTheListMarksIt) {
    const ScreenLayout save(kDiscScripts / "save.scr");
    ASSERT_TRUE(save.IsOk());
    std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
    const std::string level = Meadow("");
    runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
    runner.WriteFile("GAMES/OTHER.cci", std::vector<uint8_t>(level.begin(), level.end()));
    const auto saved =
        runner.Run(At(2000, "char 32") + ClickAt(2500, title.Centre(902)) + ClickAt(2900, kFirstSavedGame) +
                       ClickAt(3050, load.Centre(304)) + At(kConstructorMs, "press ctrl+s") +
                       ClickAt(4000, save.Centre(304)) + At(4400, "char 13") + At(5000, "quit"),
                   "--max-ticks 400");
    ASSERT_EQ(saved.exitCode, 0) << saved.errors;
    EXPECT_EQ(runner.ReadText("GAMES/FLOW.cci.check").rfind("finishable ", 0), 0u)
        << runner.ReadText("GAMES/FLOW.cci.check");
    EXPECT_FALSE(std::filesystem::exists(runner.ShotPath("GAMES/OTHER.cci.check"))) << "checked unsaved";

    const auto listed = runner.Run(
        At(2000, "char 32") + ClickAt(2500, title.Centre(902)) + At(3000, "shot list.png") + At(3100, "quit"),
        "--max-ticks 300");
    ASSERT_EQ(listed.exitCode, 0) << listed.errors;
    const FlowRunner::Shot list = runner.ReadShot("list.png");
    ASSERT_TRUE(list.IsOk());
    // The marks stand at the right end of the first two rows.
    const Rect first{577, 159, 601, 183};
    const Rect second{577, 189, 601, 213};
    EXPECT_GT(CountColoured(list, first, true), 100) << "no tick beside the checked game";
    EXPECT_GT(CountColoured(list, second, false), 100) << "no question mark beside the other";
    EXPECT_LT(CountColoured(list, second, true), 20);
}

}  // namespace
