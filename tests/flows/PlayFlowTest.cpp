#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flows/FlowRunner.h"
#include "platform/Cp1251.h"
#include "support/TempDir.h"
#include "tools/lib/LibPacker.h"

// Real runs on the built disc: a level written as a saved game, loaded from the title, played with held
// keys from the hero selection to the run's end, and what the run left in "score.dat" and on the screen.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr Rect kWholeScreen{0, 0, 800, 600};
constexpr int kStartX = 120;
constexpr int kGround = 152;                // the first scene's flat ground, up to x 496
constexpr Point kFirstSavedGame{140, 171};  // row 0 of the saved games list

std::string Opponent(const std::string& src, int x, int y = kGround, int direction = 0) {
    return "    <opponent src=\"objects/" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" direction=\"" + std::to_string(direction) + "\"/>\n";
}

// The first scene with the start marker, the given objects and the finish marker at finishX.
std::string Level(const std::string& objects, int finishX, int finishY = kGround) {
    const std::string scene = ReadText(kDiscScripts / "scene" / "meadow.xml");
    const std::string placed = "<opponents>\n" + Opponent("start.xml", kStartX) + objects +
                               Opponent("finish.xml", finishX, finishY) + "  </opponents>";
    return std::regex_replace(scene, std::regex(R"(<opponents>[\s\S]*</opponents>)"), placed);
}

// The placed objects of a level as "src x y direction", sorted.
std::vector<std::string> Placements(const std::string& level) {
    std::vector<std::string> found;
    const std::regex element(
        R"re(<opponent src="([^"]*)" x="(-?\d+)" y="(-?\d+)" direction="(-?\d+)"\s*/>)re");
    for (auto it = std::sregex_iterator(level.begin(), level.end(), element); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str());
    std::sort(found.begin(), found.end());
    return found;
}

struct ScoreRow {
    std::string name;
    std::string scene;
    int32_t score = 0;
};

// "score.dat": "BP", 0, a reserved byte, the count, then 48-byte records.
std::vector<ScoreRow> ReadScores(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    std::vector<ScoreRow> rows;
    if (bytes.size() < 8 || bytes.compare(0, 3, std::string("BP\0", 3)) != 0)
        return rows;
    auto int32At = [&bytes](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return static_cast<int32_t>(value);
    };
    const int32_t count = int32At(4);
    for (int32_t i = 0; i < count && 8 + 48 * (i + 1) <= static_cast<int32_t>(bytes.size()); ++i) {
        const size_t at = 8 + 48 * static_cast<size_t>(i);
        rows.push_back({bytes.substr(at, 21).c_str(), bytes.substr(at + 21, 21).c_str(), int32At(at + 44)});
    }
    return rows;
}

class PlayFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(title.IsOk() && load.IsOk() && main.IsOk());
        ASSERT_TRUE(std::filesystem::exists(kDiscScripts / "hero.xml")) << "no hero on the disc";
    }
    // With $BW_FLOW_KEEP set, the run's folder is copied there for a look.
    void TearDown() override {
        const char* keep = std::getenv("BW_FLOW_KEEP");
        if (keep == nullptr)
            return;
        std::filesystem::copy(
            Folder(), keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path Folder() const { return FolderOf(runner); }
    static std::filesystem::path FolderOf(const FlowRunner& r) {
        return std::filesystem::path(r.ShotPath("x")).parent_path();
    }
    // Writes the level as the only saved game, loads it from the title and starts the run with the hero
    // offered by the selection (Enter opens it, Enter confirms).
    Timeline StartRun(const std::string& level, FlowRunner* on = nullptr) const {
        FlowRunner& r = on != nullptr ? *on : runner;
        std::filesystem::create_directories(FolderOf(r) / "GAMES");
        r.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        Timeline t(2000);
        t.Do("char 32", 500).Click(title.Centre(902), 400);
        t.Click(kFirstSavedGame, 150).Click(load.Centre(304), 600).Do("shot constructor.png", 100);
        t.Do("char 13", 300).Do("shot selection.png", 100).Do("char 13", 300);
        return t;
    }
    // After a record run: the results card passed with Enter, the name typed over the offered one, confirmed.
    static void EnterName(Timeline& t, const std::string& utf8Name) {
        t.Do("shot results.png", 100).Do("char 13", 300);
        for (int i = 0; i < 10; ++i)
            t.Do("char 8", 30);
        t.Do("type " + utf8Name, 200).Do("shot name.png", 100).Do("char 13", 500);
    }
    std::vector<ScoreRow> Scores() const { return ReadScores(Folder() / "score.dat"); }

    mutable FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout load{kDiscScripts / "load.scr"};
    ScreenLayout main{kDiscScripts / "MainInt.scr"};
    ScreenLayout save{kDiscScripts / "save.scr"};
    ScreenLayout saveQuestion{kDiscScripts / "quest_save.SCR"};
};

TEST_F(PlayFlowTest, FinishedLevelRecordsTheNameShownByTheScoreTable) {
    const std::string level = Level("", 420);
    Timeline t = StartRun(level);
    t.Do("shot run.png", 100).Hold("right", 8000).Do("shot finished.png", 2000);
    EnterName(t, "вася");
    t.Do("shot back.png", 100);
    // Leave to the title and open the score table.
    t.Do("char 27", 300)
        .Do("char 13", 800)
        .Click(title.Centre(904), 400)
        .Do("shot table.png", 100)
        .Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_GT(
        CountDifferences(runner.ReadShot("constructor.png"), runner.ReadShot("selection.png"), kWholeScreen),
        3000)
        << "no hero selection";
    const std::vector<ScoreRow> rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "no score recorded";
    EXPECT_EQ(rows[0].name, platform::Utf8ToCp1251("ВАСЯ"));
    EXPECT_EQ(rows[0].scene, platform::Utf8ToCp1251("Солнечный луг"));
    EXPECT_EQ(rows[0].score, 0);

    // The same table screen without a score file shows no rows.
    FlowRunner empty(BW_DISC_DIR);
    Timeline tableOnly(2000);
    tableOnly.Do("char 32", 500).Click(title.Centre(904), 400).Do("shot table.png", 100).Do("quit");
    ASSERT_EQ(empty.Run(tableOnly.Text()).exitCode, 0);
    const ScreenLayout results(kScripts / "results.scr");
    const Rect firstRow{results.Origin().x, results.Origin().y + 79, results.Origin().x + 700,
                        results.Origin().y + 79 + 28};
    EXPECT_GT(CountDifferences(empty.ReadShot("table.png"), runner.ReadShot("table.png"), firstRow), 500)
        << "the score table shows no row";
}

// The run moves, picks and kills; paused and left, the level saved again holds every object where it
// was built.
TEST_F(PlayFlowTest, BackInTheConstructorEveryObjectIsWhereItWasBuilt) {
    const std::string objects = Opponent("points50.xml", 220, kGround + 20) + Opponent("begun.xml", 360) +
                                Opponent("bik.xml", 900) + Opponent("medal.xml", 1400, kGround + 100);
    const std::string level = Level(objects, 2000);
    Timeline t = StartRun(level);
    t.Do("key right down", 5000).Hold("space", 150).Do("key right up", 300);
    t.Hold("escape", 400).Do("shot pause.png", 100).Do("char 13", 600).Do("shot after.png", 100);
    t.Click(main.Centre(112), 400).Click(save.Centre(304), 400).Click(saveQuestion.Centre(3000), 400);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(CountDifferences(runner.ReadShot("after.png"), runner.ReadShot("pause.png"), kWholeScreen),
              10000)
        << "Escape did not pause";
    const std::vector<std::string> saved = Placements(ReadText(Folder() / "GAMES" / "FLOW.cci"));
    EXPECT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved, Placements(level));
}

TEST_F(PlayFlowTest, CollectedPointsAreScored) {
    const std::string objects =
        Opponent("points50.xml", 220, kGround + 20) + Opponent("bonus2.xml", 260, kGround + 20) +
        Opponent("medal.xml", 300, kGround + 20) + Opponent("points100.xml", 340, kGround + 20) +
        Opponent("time.xml", 380, kGround + 20) + Opponent("bonus4.xml", 410, kGround + 20);
    Timeline t = StartRun(Level(objects, 470));
    t.Hold("right", 10000).Do("shot finished.png", 2000);
    EnterName(t, "items");
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<ScoreRow> rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "the run did not reach the finish";
    EXPECT_EQ(rows[0].name, "ITEMS");
    EXPECT_EQ(rows[0].score, 150) << "50 and 100 points";
}

// Three catchers in the way each catch the walking Hero once, a heart each time (every catch puts him down
// past its catcher), until the run is lost and the retry question asks; no leaves the question.
TEST_F(PlayFlowTest, LosingEveryHeartAsksToRetry) {
    const std::string catchers =
        Opponent("kapkan.xml", 260) + Opponent("kapkan.xml", 720, 202) + Opponent("kapkan.xml", 1100, 202);
    Timeline t = StartRun(Level(catchers, 3700));
    t.Do("shot run.png", 100).Do("key right down", 40000).Do("shot retry.png", 100).Do("key right up", 300);
    t.Do("char 27", 600).Do("shot back.png", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 80000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const ScreenLayout retry(kDiscScripts / "quest_retry2.SCR");
    ASSERT_TRUE(retry.IsOk());
    const Rect yes{retry.Centre(3000).x - 50, retry.Centre(3000).y - 20, retry.Centre(3000).x + 50,
                   retry.Centre(3000).y + 20};
    EXPECT_GT(CountDifferences(runner.ReadShot("run.png"), runner.ReadShot("retry.png"), yes), 1000)
        << "no retry question";
    EXPECT_GT(CountDifferences(runner.ReadShot("retry.png"), runner.ReadShot("back.png"), yes), 1000)
        << "the question did not go";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "score.dat")) << "a lost run records nothing";
}

TEST_F(PlayFlowTest, StruckOpponentGivesItsPoints) {
    Timeline t = StartRun(Level(Opponent("bik.xml", 300), 440));
    t.Do("key right down", 2500);
    for (int i = 0; i < 6; ++i)
        t.Hold("space", 150).Do("shot strike" + std::to_string(i) + ".png", 500);
    t.Do("key right down", 8000).Do("key right up", 2000);
    EnterName(t, "strike");
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<ScoreRow> rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "the run did not reach the finish";
    EXPECT_EQ(rows[0].score, 200) << "the bull's points";
}

// A disc of its own: the built one with one more description in its scripts, made from the bull's with
// another name and points, and no code that knows it.
class DiscWithNewCreature {
  public:
    DiscWithNewCreature() {
        namespace fs = std::filesystem;
        const fs::path disc = BW_DISC_DIR;
        for (const char* entry : {"BMP", "WAV", "bmp.lib", "icon.png"})
            fs::create_symlink(disc / entry, folder_.Path() / entry);
        fs::copy(disc / "scr", folder_.Path() / "scr", fs::copy_options::recursive);
        std::string description = ReadText(disc / "scr" / "objects" / "bik.xml");
        description = std::regex_replace(description, std::regex(R"(name="Bik")"), R"(name="Komar")");
        description = std::regex_replace(description, std::regex(R"(points="\d+")"), R"(points="250")");
        folder_.Write("scr/objects/komar.xml", description);
        ok_ = libtool::Pack(Folder() + "scr.lib", Folder() + "scr", error_);
    }
    bool IsOk() const { return ok_; }
    const std::string& Error() const { return error_; }
    std::string Folder() const { return folder_.Folder(); }

  private:
    TempDir folder_;
    bool ok_ = false;
    std::string error_;
};

TEST_F(PlayFlowTest, ACreatureAddedAsADescriptionAloneFightsAndScoresByItsFile) {
    const DiscWithNewCreature disc;
    ASSERT_TRUE(disc.IsOk()) << disc.Error();
    FlowRunner own(disc.Folder());
    Timeline t = StartRun(Level(Opponent("komar.xml", 300), 440), &own);
    t.Do("key right down", 2500);
    for (int i = 0; i < 6; ++i)
        t.Hold("space", 150);
    t.Do("key right down", 8000).Do("key right up", 2000);
    EnterName(t, "komar");
    t.Do("quit");
    const auto run = own.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<ScoreRow> rows = ReadScores(FolderOf(own) / "score.dat");
    ASSERT_EQ(rows.size(), 1u) << "the run did not reach the finish";
    EXPECT_EQ(rows[0].score, 250) << "the points its file names";
}

// Each mine code in its own run: what the HUD shows a few seconds after the Hero walked onto the mine.
TEST_F(PlayFlowTest, EveryMineCodeActsOnTheHero) {
    const Rect hearts{640, 0, 800, 60};
    const Rect timers{560, 520, 800, 600};
    struct Case {
        const char* mine;
        Rect shows;  // where the HUD changes
        bool changes;
    };
    const Case cases[] = {
        {"mine_bomb.xml", hearts, true},  // 1: a hit of a quarter heart
        {"mine_glue.xml", timers, true},  // 2: no jumping for a while
        {"mine_hat.xml", timers, false},  // 3: an opponent is summoned, the Hero keeps his tallies
        {"mine_ice.xml", timers, true},   // 4: frozen
        {"mine_slow.xml", timers, true},  // 5: slowed down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mine);
        FlowRunner one(BW_DISC_DIR);
        Timeline t = StartRun(Level(Opponent(c.mine, 220), 3700), &one);
        t.Do("shot run.png", 100).Do("key right down", 2000).Do("shot stepped.png", 100).Do("quit");
        const auto run = one.Run(t.Text(), "--max-ticks 60000");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const int changed = CountDifferences(one.ReadShot("run.png"), one.ReadShot("stepped.png"), c.shows);
        if (c.changes)
            EXPECT_GT(changed, 20);
        else
            EXPECT_EQ(changed, 0);
    }
}

// Four bombs in a row cost a whole heart: the Hero dies, sits, the helper walks in and raises him, and
// he walks on to the finish.
TEST_F(PlayFlowTest, FallenHeroIsRescuedAndFinishes) {
    std::string bombs;
    for (int x = 200; x <= 290; x += 30)
        bombs += Opponent("mine_bomb.xml", x);
    // Put down out of the bombs' reach, he stands past 450: the finish lies on the rise beyond.
    Timeline t = StartRun(Level(bombs, 720, 202));
    t.Do("shot run.png", 100)
        .Do("key right down", 3000)
        .Do("shot fallen.png", 30000)
        .Do("key right up", 2000);
    EnterName(t, "rescued");
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 80000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<ScoreRow> rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "the run did not reach the finish";
    EXPECT_EQ(rows[0].name, "RESCUED");
    // Hearts stand right-aligned at the top: the one lost is the leftmost.
    const Rect lastHeart{640, 0, 800, 60};
    EXPECT_GT(CountDifferences(runner.ReadShot("run.png"), runner.ReadShot("name.png"), lastHeart), 100)
        << "no heart lost";
}

// Assist mode

std::string SettingsFile(const std::string& assist) {
    return "[assist]\n" + assist + "\n";
}

int HeroX(const nlohmann::json& dump) {
    return dump["world"]["hero"]["x"].get<int>();
}

// Chosen on the settings panel in one start, the assist mode holds in a run of the next.
TEST_F(PlayFlowTest, AssistChosenOnThePanelHoldsInTheNextStartsRun) {
    const ScreenLayout sound(kScripts / "sound.scr", title.Origin());
    ASSERT_TRUE(sound.Has(306));
    Timeline panel(2000);
    panel.Do("char 32", 500).Click(title.Centre(901), 300);
    panel.Click(sound.Centre(306)).Click(sound.Centre(306)).Click(sound.Centre(306));
    panel.Click(Point{sound.Origin().x + 400, sound.Origin().y + 442}).Click(sound.Centre(305)).Do("quit");
    const auto chosen = runner.Run(panel.Text());
    ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;

    Timeline t = StartRun(Level("", 3700));
    t.Do("dump run.json", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json dump = runner.ReadDump("run.json");
    ASSERT_TRUE(dump["world"]["playing"]) << dump.dump();
    EXPECT_EQ(dump["world"]["assist"]["speedPercent"], 70) << dump.dump();
    EXPECT_EQ(dump["world"]["assist"]["noDamage"], true) << dump.dump();
}

TEST_F(PlayFlowTest, AtHalfSpeedTheHeroWalksHalfAsFarInTheSameTime) {
    int walked[2] = {0, 0};
    int seconds[2] = {0, 0};
    for (const int speed : {100, 50}) {
        SCOPED_TRACE(speed);
        FlowRunner one(BW_DISC_DIR);
        const std::string settings = SettingsFile("speed_percent = " + std::to_string(speed));
        one.WriteFile("settings.ini", std::vector<uint8_t>(settings.begin(), settings.end()));
        Timeline t = StartRun(Level("", 3700), &one);
        // Time enough to land at either speed, then four seconds of walking.
        t.Do("dump before.json", 7000).Do("dump landed.json", 100);
        t.Hold("right", 4000).Do("dump after.json", 100).Do("quit");
        const auto run = one.Run(t.Text(), "--max-ticks 60000");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const nlohmann::json landed = one.ReadDump("landed.json");
        const nlohmann::json after = one.ReadDump("after.json");
        ASSERT_TRUE(after["world"].contains("hero")) << after.dump();
        EXPECT_EQ(after["world"]["assist"]["speedPercent"], speed);
        walked[speed == 50 ? 1 : 0] = HeroX(after) - HeroX(landed);
        seconds[speed == 50 ? 1 : 0] = after["world"]["clockSeconds"].get<int>();
    }
    ASSERT_GT(walked[0], 200) << "the Hero did not walk at full speed";
    EXPECT_NEAR(walked[1], walked[0] / 2, walked[0] / 10)
        << "full speed " << walked[0] << ", half speed " << walked[1];
    EXPECT_GE(seconds[0], 10);
    EXPECT_NEAR(seconds[1], seconds[0] / 2, 1) << "the run's clock keeps the game's pace";
}

// The catcher and the beetle in the way, held Right for forty seconds: without the assist the catcher takes
// every heart (LosingEveryHeartAsksToRetry); with no damage the hearts stay and the run goes on.
TEST_F(PlayFlowTest, WithNoDamageOpponentsTakeNoHearts) {
    const std::string settings = SettingsFile("no_damage = yes");
    runner.WriteFile("settings.ini", std::vector<uint8_t>(settings.begin(), settings.end()));
    Timeline t = StartRun(Level(Opponent("begun.xml", 380) + Opponent("kapkan.xml", 260), 3700));
    t.Do("key right down", 40000).Do("dump held.json", 100).Do("shot held.png", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 80000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json held = runner.ReadDump("held.json");
    ASSERT_TRUE(held["world"]["playing"]) << held.dump();
    EXPECT_EQ(held["world"]["energy"], 12) << held.dump();
    EXPECT_EQ(held["world"]["assist"]["noDamage"], true);
    for (const auto& screen : held["screens"])
        EXPECT_EQ(screen.get<std::string>().find("quest"), std::string::npos)
            << "a question opened: " << screen;
    EXPECT_GT(HeroX(held), 400) << "the Hero did not get past the catcher";
}

}  // namespace

// The left stick walks the Hero to the finish like the arrow key; the Latin name typed is kept in capitals.
// The night's ghost only frightens: the Hero walking into it stands stiff for a moment, loses no heart, then
// walks on past it.
TEST_F(PlayFlowTest, TheGhostFrightensButTakesNoHeart) {
    Timeline t = StartRun(Level(Opponent("ghost.xml", 330), 3700));
    t.Do("key right down", 1500).Do("dump scared.json", 100).Do("shot scared.png", 100);
    t.Do("key right down", 6000).Do("dump past.json", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json scared = runner.ReadDump("scared.json");
    const nlohmann::json past = runner.ReadDump("past.json");
    ASSERT_TRUE(past["world"]["playing"]) << past.dump();
    EXPECT_EQ(past["world"]["energy"], 12) << past.dump();
    EXPECT_LT(HeroX(scared), 330) << "the ghost did not stop the Hero";
    EXPECT_GT(HeroX(past), 450) << "the Hero did not walk on past the ghost";
}

TEST_F(PlayFlowTest, ControllerStickWalksTheHeroToTheFinish) {
    Timeline t = StartRun(Level("", 420));
    t.Do("axis leftx 32767", 8000).Do("axis leftx 0", 2000);
    EnterName(t, "pad");
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<ScoreRow> rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "the stick did not bring the Hero to the finish";
    EXPECT_EQ(rows[0].name, "PAD");
}

// The window's close request during a run opens the pause question, as Escape does; no goes on playing.
TEST_F(PlayFlowTest, CloseRequestDuringARunPauses) {
    Timeline t = StartRun(Level("", 2000));
    t.Do("shot run.png", 300).Do("close", 400).Do("shot pause.png", 100).Do("char 27", 400);
    t.Do("shot resumed.png", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 60000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const ScreenLayout pause(kDiscScripts / "quest_pause.SCR");
    ASSERT_TRUE(pause.IsOk());
    const Point yes = pause.Centre(3000);
    const Rect button{yes.x - 50, yes.y - 20, yes.x + 50, yes.y + 20};
    EXPECT_GT(CountDifferences(runner.ReadShot("run.png"), runner.ReadShot("pause.png"), button), 1000)
        << "no pause question";
    EXPECT_GT(CountDifferences(runner.ReadShot("pause.png"), runner.ReadShot("resumed.png"), button), 1000)
        << "the question did not go";
}
