#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"
#include "platform/Cp1251.h"

// What a run shows a child, on the built disc: the clock standing still under questions, the results card,
// the greyed name hint, mine effects on the Hero, rising points, the bomb's burst, empty hearts, and
// barriers settled on slopes.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kGround = 152;  // the first scene's flat ground, up to x 496
constexpr Point kFirstSavedGame{140, 171};

std::string Object(const std::string& src, int x, int y = kGround) {
    return "    <opponent src=\"objects/" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" direction=\"0\"/>\n";
}

// The first scene with the start marker at 120, the objects, the finish at finishX and the barriers.
std::string Level(const std::string& objects, int finishX, const std::string& barriers = "") {
    const std::string scene = ReadText(kDiscScripts / "scene" / "meadow.xml");
    const std::string placed = "<opponents>\n" + Object("start.xml", 120) + objects +
                               Object("finish.xml", finishX) + "  </opponents>";
    std::string level = std::regex_replace(scene, std::regex(R"(<opponents>[\s\S]*</opponents>)"), placed);
    return std::regex_replace(level, std::regex(R"(<barriers\s*/>)"),
                              "<barriers>" + barriers + "</barriers>");
}

// The run's hero rectangle on the screen, from a dump: his body stands on his y, his x is a level column.
Rect HeroArea(const nlohmann::json& world) {
    const int x = world["hero"]["x"].get<int>() - world["scrollX"].get<int>();
    const int feet = 600 - world["hero"]["y"].get<int>();
    return Rect{x - 25, feet - 130, x + 25, feet};
}

// Pixels of the area whose blue channel leads red by more than 40: icy ones.
int IcyPixels(const FlowRunner::Shot& shot, Rect area) {
    int icy = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x) {
            const uint32_t rgb = shot.At(x, y);
            icy += static_cast<int>(rgb & 0xFF) > static_cast<int>(rgb >> 16) + 40 ? 1 : 0;
        }
    }
    return icy;
}

// Pixels whose colour is close to the given 0xRRGGBB.
int PixelsLike(const FlowRunner::Shot& shot, Rect area, uint32_t colour, int tolerance) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x) {
            const uint32_t rgb = shot.At(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>((rgb >> shift) & 0xFF) -
                                        static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
            count += near ? 1 : 0;
        }
    }
    return count;
}

class FeedbackFlowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(title.IsOk() && load.IsOk() && main.IsOk()); }
    void TearDown() override {
        const char* keep = std::getenv("BW_FLOW_KEEP");
        if (keep == nullptr)
            return;
        std::filesystem::copy(
            Folder(), keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path Folder() const { return std::filesystem::path(runner.ShotPath("x")).parent_path(); }
    // Loads the level as the only saved game from the title; the constructor shows it.
    Timeline OpenLevel(const std::string& level) const {
        std::filesystem::create_directories(Folder() / "GAMES");
        runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        Timeline t(2000);
        t.Do("char 32", 500).Click(title.Centre(902), 400);
        t.Click(kFirstSavedGame, 150).Click(load.Centre(304), 600);
        return t;
    }
    // ... and starts the run with the hero the selection offers.
    Timeline StartRun(const std::string& level) const {
        Timeline t = OpenLevel(level);
        t.Do("char 13", 300).Do("char 13", 300);
        return t;
    }
    nlohmann::json World(const std::string& dump) const { return runner.ReadDump(dump)["world"]; }

    mutable FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout load{kDiscScripts / "load.scr"};
    ScreenLayout main{kDiscScripts / "MainInt.scr"};
};

// Five seconds under the pause question cost the run nothing; answered no, the clock goes on.
TEST_F(FeedbackFlowTest, TheClockStandsStillUnderThePauseQuestion) {
    Timeline t = StartRun(Level("", 3000));
    t.Do("key right down", 3000).Do("key right up", 100);
    t.Do("key escape down", 300).Do("key escape up", 200).Do("dump paused.json", 5000);
    t.Do("dump still.json", 100).Do("char 27", 3500).Do("dump resumed.json", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json paused = runner.ReadDump("paused.json");
    ASSERT_EQ(paused["screens"].back(), "quest_pause.SCR") << paused.dump();
    EXPECT_EQ(World("still.json")["clockSeconds"], paused["world"]["clockSeconds"]);
    EXPECT_GE(World("resumed.json")["clockSeconds"].get<int>(),
              paused["world"]["clockSeconds"].get<int>() + 2);
}

// A finished record run shows the results card, its clock standing; then the name entry starts empty
// with the greyed hint, takes no Enter until a name is typed, and records the typed name alone.
TEST_F(FeedbackFlowTest, TheResultsCardComesBeforeANameEntryWithoutTheHint) {
    Timeline t = StartRun(Level(Object("points100.xml", 220, kGround + 20), 420));
    t.Do("key right down", 8000).Do("key right up", 100).Do("dump card.json", 3000);
    t.Do("dump card_later.json", 100).Do("shot card.png", 100).Do("char 13", 400);
    t.Do("dump name.json", 100).Do("shot name.png", 100).Do("char 13", 400).Do("dump unnamed.json", 100);
    t.Do("type маша", 300).Do("shot typed.png", 100).Do("char 13", 500).Do("dump back.json", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const nlohmann::json card = runner.ReadDump("card.json");
    ASSERT_EQ(card["screens"].back(), "quest_results.SCR") << card.dump();
    EXPECT_EQ(card["world"]["score"], 100);
    EXPECT_EQ(World("card_later.json")["clockSeconds"], card["world"]["clockSeconds"]);
    EXPECT_EQ(runner.ReadDump("name.json")["screens"].back(), "quest_name_player.SCR");
    EXPECT_EQ(runner.ReadDump("unnamed.json")["screens"].back(), "quest_name_player.SCR")
        << "Enter on the hint alone recorded a name";
    EXPECT_GT(
        CountDifferences(runner.ReadShot("name.png"), runner.ReadShot("typed.png"), Rect{250, 300, 550, 360}),
        100)
        << "the typed name is not shown";
    EXPECT_EQ(runner.ReadDump("back.json")["screens"].back(), "MainInt.scr");
    const std::string scores = ReadText(Folder() / "score.dat");
    EXPECT_NE(scores.find(platform::Utf8ToCp1251("МАША")), std::string::npos);
    EXPECT_EQ(scores.find(platform::Utf8ToCp1251("ИМЯ")), std::string::npos) << "the hint was recorded";
}

// A new game offers the hint in the save field: OK saves nothing until a name is typed, and the typed name
// alone names the file.
TEST_F(FeedbackFlowTest, TheSaveFieldsHintIsNeverSaved) {
    const ScreenLayout select(kDiscScripts / "select.scr");
    const ScreenLayout save(kDiscScripts / "save.scr");
    ASSERT_TRUE(select.IsOk() && save.IsOk());
    const Point firstCell{select.Origin().x + 30 + 100, select.Origin().y + 45 + 75};
    Timeline t(2000);
    t.Do("char 32", 500).Click(title.Centre(903), 400).Click(firstCell, 150).Click(select.Centre(304), 600);
    t.Click(main.Centre(112), 400).Do("shot hint.png", 100).Click(save.Centre(304), 400);
    t.Do("dump refused.json", 100).Do("type ёж", 300).Click(save.Centre(304), 400).Do("dump saved.json", 100);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 30000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(runner.ReadDump("refused.json")["screens"].back(), "save.scr") << "the hint alone was saved";
    EXPECT_EQ(runner.ReadDump("saved.json")["screens"].back(), "MainInt.scr");
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "GAMES"))
        games.push_back(entry.path().filename().string());
    std::sort(games.begin(), games.end());
    EXPECT_EQ(games, (std::vector<std::string>{"ЁЖ.cci", "ЁЖ.cci.png"})) << "one game and its picture";
}

// The glue shows at his feet while he cannot jump, even when he has walked off the mine; frozen by the ice
// he turns icy.
TEST_F(FeedbackFlowTest, MineEffectsShowOnTheHero) {
    Timeline t = StartRun(Level(Object("mine_glue.xml", 260) + Object("mine_ice.xml", 640, 199), 3000));
    t.Do("key right down", 200);
    for (int i = 0; i < 50; ++i)
        t.Do("dump d" + std::to_string(i) + ".json", 0).Do("shot s" + std::to_string(i) + ".png", 200);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    bool sawGlue = false;
    bool sawFrozen = false;
    int icyBefore = -1;
    for (int i = 0; i < 50; ++i) {
        const nlohmann::json world = World("d" + std::to_string(i) + ".json");
        const auto shot = runner.ReadShot("s" + std::to_string(i) + ".png");
        const Rect hero = HeroArea(world);
        const nlohmann::json& state = world["hero"];
        // Away from the violet glue mine itself, the puddle under his feet is his own.
        const int x = state["x"].get<int>();
        if (state["noJump"] && !sawGlue && x > 360 && x < 560) {
            sawGlue = true;
            const Rect feet{hero.left - 30, hero.bottom - 16, hero.right + 30, hero.bottom + 6};
            EXPECT_GT(PixelsLike(shot, feet, 0xB46AE8, 40), 300) << "no glue at his feet, shot " << i;
        }
        if (!state["frozen"] && state["visible"] && state["controllable"])
            icyBefore = IcyPixels(shot, hero);
        if (state["frozen"] && state["visible"] && !sawFrozen && icyBefore >= 0) {
            sawFrozen = true;
            EXPECT_GT(IcyPixels(shot, hero), icyBefore + 800) << "not icy, shot " << i;
        }
    }
    EXPECT_TRUE(sawGlue) << "the glue did not hold him";
    EXPECT_TRUE(sawFrozen) << "the ice did not freeze him";
}

// Pixels of warm fire colours: bright red to yellow, little blue.
int FirePixels(const FlowRunner::Shot& shot, Rect area) {
    int fire = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x) {
            const uint32_t rgb = shot.At(x, y);
            const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF),
                      b = static_cast<int>(rgb & 0xFF);
            fire += r > 200 && g > 60 && b < 120 && r > g ? 1 : 0;
        }
    }
    return fire;
}

// Slowed by the snail bubble the Hero drags faded copies of himself behind him.
TEST_F(FeedbackFlowTest, ASlowedHeroLeavesATrail) {
    Timeline t = StartRun(Level(Object("mine_slow.xml", 260), 3000));
    t.Do("key right down", 200);
    constexpr int kSteps = 60;
    for (int i = 0; i < kSteps; ++i)
        t.Do("dump d" + std::to_string(i) + ".json", 0).Do("shot s" + std::to_string(i) + ".png", 150);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<nlohmann::json> worlds;
    for (int i = 0; i < kSteps; ++i)
        worlds.push_back(World("d" + std::to_string(i) + ".json"));
    for (int i = 0; i < kSteps; ++i) {
        const nlohmann::json& hero = worlds[i]["hero"];
        // Far enough past the mine (its picture ends at 290), so that only he can change the place behind
        // him.
        if (!hero["slowed"] || !hero["visible"] || worlds[i]["scrollX"] != 0 || hero["x"].get<int>() < 345)
            continue;
        // Behind him (he walks right), where only the trail reaches, compared with the same place before he
        // came near it.
        const Rect hisArea = HeroArea(worlds[i]);
        const Rect behind{hisArea.left - 20, hisArea.top + 20, hisArea.left - 2, hisArea.bottom - 10};
        for (int j = 0; j < i; ++j) {
            const nlohmann::json& earlier = worlds[j];
            if (earlier["scrollX"] != 0 || earlier["hero"]["x"].get<int>() + 40 >= behind.left)
                continue;
            const int changed = CountDifferences(runner.ReadShot("s" + std::to_string(i) + ".png"),
                                                 runner.ReadShot("s" + std::to_string(j) + ".png"), behind);
            EXPECT_GT(changed, 300) << "no trail behind him, shot " << i << " against " << j;
            return;
        }
    }
    ADD_FAILURE() << "the snail did not slow him where the test could see it";
}

// Points rise as "+100" where they were earned and are gone a second later; a quarter lost to the spike
// greys a wedge of the heart, and the heart the catcher takes stays on the HUD as an outline.
TEST_F(FeedbackFlowTest, PointsRiseAndLostHeartsKeepTheirPlaces) {
    Timeline t = StartRun(Level(Object("points100.xml", 220, kGround + 20) + Object("mine_spike.xml", 330) +
                                    Object("kapkan.xml", 480),
                                3000));
    t.Do("key right down", 200);
    constexpr int kSteps = 80;
    for (int i = 0; i < kSteps; ++i)
        t.Do("dump d" + std::to_string(i) + ".json", 0).Do("shot s" + std::to_string(i) + ".png", 150);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int earned = -1;
    bool sawQuarter = false;
    bool sawOutline = false;
    // The HUD's third heart from the right, 42 pixels a heart.
    const Rect thirdHeart{800 - 3 * 42, 10, 800 - 2 * 42, 48};
    for (int i = 0; i < kSteps; ++i) {
        const nlohmann::json world = World("d" + std::to_string(i) + ".json");
        const auto shot = runner.ReadShot("s" + std::to_string(i) + ".png");
        if (earned < 0 && world["score"] == 100)
            earned = i;
        const int energy = world["energy"].get<int>();
        if (energy == 11 && !sawQuarter) {
            sawQuarter = true;
            EXPECT_GT(PixelsLike(shot, thirdHeart, 0x5E5470, 24), 40) << "no hollow quarter, shot " << i;
        }
        if (energy > 0 && energy <= 8 && !sawOutline) {
            sawOutline = true;
            EXPECT_GT(PixelsLike(shot, thirdHeart, 0xE8E2EC, 16), 300) << "no empty heart, shot " << i;
        }
    }
    ASSERT_GE(earned, 0) << "the points were not collected";
    ASSERT_LT(earned + 10, kSteps);
    const nlohmann::json at = World("d" + std::to_string(earned) + ".json");
    const int column = 220 - at["scrollX"].get<int>();
    // Above the coin's picture (52 high), where only the rising number can be gold.
    const Rect above{column - 80, 600 - (kGround + 20) - 52 - 110, column + 80, 600 - (kGround + 20) - 52};
    const auto rising = runner.ReadShot("s" + std::to_string(earned + 2) + ".png");
    const auto risen = runner.ReadShot("s" + std::to_string(earned + 10) + ".png");
    const uint32_t digitGold = 0xFFC86A;
    const int goldRising = PixelsLike(rising, above, digitGold, 40);
    const int goldRisen = PixelsLike(risen, above, digitGold, 40);
    EXPECT_GT(goldRising, goldRisen + 80) << "no points rising over the coin's place";
    EXPECT_TRUE(sawQuarter) << "the spike took no quarter";
    EXPECT_TRUE(sawOutline) << "the catcher took no heart";
}

// The bomb goes off in a fire bigger than the Hero's body.
TEST_F(FeedbackFlowTest, TheBombBurstsBiggerThanTheHero) {
    Timeline t = StartRun(Level(Object("mine_bomb.xml", 300), 3000));
    t.Do("key right down", 200);
    constexpr int kSteps = 60;
    for (int i = 0; i < kSteps; ++i)
        t.Do("dump d" + std::to_string(i) + ".json", 0).Do("shot s" + std::to_string(i) + ".png", 100);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int most = 0;
    for (int i = 0; i < kSteps; ++i) {
        const nlohmann::json world = World("d" + std::to_string(i) + ".json");
        const int column = 300 - world["scrollX"].get<int>();
        const Rect around{column - 120, 600 - kGround - 220, column + 120, 600 - kGround + 10};
        most = std::max(most, FirePixels(runner.ReadShot("s" + std::to_string(i) + ".png"), around));
    }
    const int heroBody = 41 * 136;
    EXPECT_GT(most, heroBody);
}

// A crate written over the first scene's downhill slope settles when the constructor settles the level:
// its bottom comes down to the lowest ground under it, so no gap opens under its low side.
TEST_F(FeedbackFlowTest, ABarrierOnASlopeLeavesNoGapUnderIt) {
    const int crateX = 2120;
    const std::string crate = "<barrier src=\"barriers/meadow_crate.xml\" x=\"" + std::to_string(crateX) +
                              "\" y=\"400\" type=\"1\"/>";
    const ScreenLayout select(kDiscScripts / "select.scr");
    const ScreenLayout save(kDiscScripts / "save.scr");
    ASSERT_TRUE(select.IsOk() && save.IsOk());
    Timeline t = OpenLevel(Level("", 3000, crate));
    // A barrier from the catalogue settles the whole level.
    const Point firstCell{select.Origin().x + 30 + 100, select.Origin().y + 45 + 75};
    t.Click(main.Centre(202), 300).Click(firstCell, 150).Click(select.Centre(304), 400);
    t.Click(main.Centre(112), 400);
    for (int i = 0; i < 6; ++i)
        t.Do("char 8", 50);
    t.Do("type slope", 300).Click(save.Centre(304), 500).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 30000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string saved = ReadText(Folder() / "GAMES" / "SLOPE.cci");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(saved, found,
                                  std::regex("<barrier src=\"barriers/meadow_crate.xml\" x=\"" +
                                             std::to_string(crateX) + "\" y=\"(-?\\d+)\"")))
        << saved;
    const int bottom = std::stoi(found[1]);
    const std::string scene = ReadText(kDiscScripts / "scene" / "meadow.xml");
    const std::string work = scene.substr(scene.find("name=\"work\""));
    const std::regex boundPattern(R"re(<bound x="(-?\d+)" y="(-?\d+)" len="(\d+)")re");
    int lowest = 100000;
    int highest = -100000;
    for (auto it = std::sregex_iterator(work.begin(), work.end(), boundPattern); it != std::sregex_iterator();
         ++it) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), len = std::stoi((*it)[3]);
        if (x < crateX + 64 && x + len > crateX) {
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    ASSERT_GT(highest, lowest) << "the crate does not stand on a slope";
    EXPECT_EQ(bottom, lowest) << "a gap under the crate's low side";
}

}  // namespace
