#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"
#include "platform/Cp1251.h"

// Real runs on the built disc: a level written as a saved game, loaded from the title, played with held
// keys from the hero selection to the run's end, and what the run left in "score.dat" and on the screen.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr Rect kWholeScreen{0, 0, 800, 600};
constexpr int kStartX = 120;
constexpr int kGround = 152;                // the first scene's flat ground, up to x 496
constexpr Point kFirstSavedGame{140, 171};  // row 0 of the saved games list

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Opponent(const std::string& src, int x, int y = kGround, int direction = 0) {
    return "    <opponent src=\"objects/" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" direction=\"" + std::to_string(direction) + "\"/>\n";
}

// The first scene with the start marker, the given objects and the finish marker at finishX.
std::string Level(const std::string& objects, int finishX) {
    const std::string scene = ReadText(kDiscScripts / "scene" / "meadow.xml");
    const std::string placed = "<opponents>\n" + Opponent("start.xml", kStartX) + objects +
                               Opponent("finish.xml", finishX) + "  </opponents>";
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

// A headless script written in order, each command a given time after the one before.
class Timeline {
  public:
    explicit Timeline(int startMs) : ms_(startMs) {}
    Timeline& Do(const std::string& command, int after = 200) {
        text_ += "at " + std::to_string(ms_) + " " + command + "\n";
        ms_ += after;
        return *this;
    }
    Timeline& Click(Point p, int after = 200) {
        return Do("click " + std::to_string(p.x) + " " + std::to_string(p.y), after);
    }
    // Holds a key for ms milliseconds.
    Timeline& Hold(const std::string& key, int ms) {
        return Do("key " + key + " down", ms).Do("key " + key + " up", 100);
    }
    const std::string& Text() const { return text_; }

  private:
    int ms_;
    std::string text_;
};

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
    // After a record run: the name typed over the offered one, confirmed.
    static void EnterName(Timeline& t, const std::string& utf8Name) {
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

}  // namespace
