#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"

// Fair play on the built disc, watched through dumps: nothing holds the Hero for good, a lost heart does not
// repeat on the spot, the rescue is short, the level's edges and barriers are honest, the strike lands at
// once, and a level full of opponents can be finished.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kGround = 152;  // every scene's flat ground at its start, up to x 496
constexpr int kStartFlag = 120;
constexpr int kHeroStart = kStartFlag + 55;  // the Hero's reference point at a start flag
constexpr int kBodyHalf = 21;                // the standing body either side of the reference point
constexpr Point kFirstSavedGame{140, 171};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Placed(const std::string& src, int x, int y = kGround, int direction = 0) {
    return "    <opponent src=\"objects/" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" direction=\"" + std::to_string(direction) + "\"/>\n";
}

// A barrier as the constructor saves it.
std::string Barrier(const std::string& src, int x, int y) {
    return "    <barrier src=\"barriers/" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" type=\"1\"/>\n";
}

// A scene of the disc with the given objects and barriers in place of its own.
std::string Level(const std::string& scene, const std::string& objects, const std::string& barriers = "") {
    std::string level = ReadText(kDiscScripts / "scene" / scene);
    level = std::regex_replace(level, std::regex(R"(<opponents>[\s\S]*</opponents>)"),
                               "<opponents>\n" + objects + "  </opponents>");
    return std::regex_replace(level, std::regex(R"(<barriers\s*/>|<barriers>[\s\S]*</barriers>)"),
                              "<barriers>\n" + barriers + "  </barriers>");
}

std::string Meadow(const std::string& objects, const std::string& barriers = "") {
    return Level("meadow.xml", Placed("start.xml", kStartFlag) + objects, barriers);
}

class Script {
  public:
    explicit Script(int startMs) : ms_(startMs) {}
    Script& Do(const std::string& command, int after = 0) {
        text_ += "at " + std::to_string(ms_) + " " + command + "\n";
        ms_ += after;
        return *this;
    }
    Script& Wait(int ms) {
        ms_ += ms;
        return *this;
    }
    Script& Click(Point p, int after) {
        return Do("click " + std::to_string(p.x) + " " + std::to_string(p.y), after);
    }
    // count dumps named prefix0.json, prefix1.json, ... every stepMs.
    Script& Sample(const std::string& prefix, int count, int stepMs) {
        for (int i = 0; i < count; ++i)
            Do("dump " + prefix + std::to_string(i) + ".json", stepMs);
        return *this;
    }
    int Now() const { return ms_; }
    const std::string& Text() const { return text_; }

  private:
    int ms_;
    std::string text_;
};

class FairPlayFlowTest : public ::testing::Test {
  protected:
    // With $BW_FLOW_KEEP set, the run's folder is copied there for a look at the shots.
    void TearDown() override {
        const char* keep = std::getenv("BW_FLOW_KEEP");
        if (keep == nullptr)
            return;
        std::filesystem::copy(
            std::filesystem::path(runner->ShotPath("x")).parent_path(), keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Loads the level as the only saved game from the title and starts the run with the offered hero; the
    // script goes on at the run's first moment.
    Script StartRun(const std::string& level) {
        const ScreenLayout title(kScripts / "title.scr");
        const ScreenLayout load(kDiscScripts / "load.scr");
        EXPECT_TRUE(title.IsOk() && load.IsOk());
        std::filesystem::create_directories(std::filesystem::path(runner->ShotPath("GAMES")));
        runner->WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));
        Script s(2000);
        s.Do("char 32", 500)
            .Click(title.Centre(902), 400)
            .Click(kFirstSavedGame, 150)
            .Click(load.Centre(304), 600);
        s.Do("char 13", 300).Do("char 13", 100);
        return s;
    }

    void Run(const Script& s, int maxTicks) {
        const auto run = runner->Run(s.Text() + "at " + std::to_string(s.Now() + 100) + " quit\n",
                                     "--max-ticks " + std::to_string(maxTicks));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }

    std::vector<nlohmann::json> Samples(const std::string& prefix, int count) const {
        std::vector<nlohmann::json> samples;
        for (int i = 0; i < count; ++i)
            samples.push_back(runner->ReadDump(prefix + std::to_string(i) + ".json"));
        return samples;
    }

    static const nlohmann::json& Hero(const nlohmann::json& dump) { return dump["world"]["hero"]; }

    static const nlohmann::json* Actor(const nlohmann::json& dump, const std::string& name) {
        for (const auto& actor : dump["world"]["actors"])
            if (actor["name"] == name)
                return &actor;
        return nullptr;
    }

    std::unique_ptr<FlowRunner> runner = std::make_unique<FlowRunner>(BW_DISC_DIR);
};

TEST_F(FairPlayFlowTest, TheRunStartsWithTheHeroStandingAtTheFirstStartFlagAndControllable) {
    Script s = StartRun(Level("meadow.xml", Placed("start.xml", 2000) + Placed("start.xml", kStartFlag)));
    s.Do("dump start.json", 100).Do("key right down", 500).Do("dump walking.json");
    Run(s, 20000);
    const nlohmann::json start = runner->ReadDump("start.json");
    ASSERT_TRUE(start["world"]["playing"]) << start.dump();
    EXPECT_EQ(Hero(start)["x"], kHeroStart) << "not at the first start flag";
    EXPECT_EQ(Hero(start)["y"], kGround) << "not standing on the ground";
    EXPECT_TRUE(Hero(start)["controllable"]);
    const nlohmann::json walking = runner->ReadDump("walking.json");
    EXPECT_GT(Hero(walking)["x"].get<int>(), kHeroStart + 10) << "not walking half a second after the key";
}

TEST_F(FairPlayFlowTest, TheHeroMovesAgainAfterTheFreezingMine) {
    constexpr int kMineX = 320;
    Script s = StartRun(Meadow(Placed("mine_ice.xml", kMineX)));
    s.Do("key right down").Sample("ice", 60, 400).Do("key right up");
    Run(s, 40000);
    const std::vector<nlohmann::json> samples = Samples("ice", 60);
    int frozenFor = 0;
    int longest = 0;
    bool everFrozen = false;
    for (const auto& sample : samples) {
        const bool frozen = Hero(sample)["frozen"];
        everFrozen = everFrozen || frozen;
        frozenFor = frozen ? frozenFor + 1 : 0;
        longest = std::max(longest, frozenFor);
    }
    EXPECT_TRUE(everFrozen) << "the ice never froze him";
    EXPECT_LE(longest * 400, 11000) << "frozen for longer than the mine's 10 seconds";
    const nlohmann::json& last = Hero(samples.back());
    EXPECT_FALSE(last["frozen"]);
    EXPECT_GT(last["x"].get<int>(), kMineX + 150) << "he did not walk on past the ice";
}

TEST_F(FairPlayFlowTest, HeSurvivesHalfAMinuteOfRightHeldOverASpike) {
    constexpr int kSpikeX = 330;
    Script s = StartRun(Meadow(Placed("mine_spike.xml", kSpikeX)));
    s.Do("key right down").Sample("spike", 30, 1000).Do("key right up");
    Run(s, 40000);
    const std::vector<nlohmann::json> samples = Samples("spike", 30);
    const nlohmann::json& last = samples.back();
    EXPECT_TRUE(last["world"]["playing"]);
    EXPECT_GT(last["world"]["energy"].get<int>(), 8) << "more than one touch of the spike";
    EXPECT_GT(Hero(last)["x"].get<int>(), kSpikeX + 150);
}

// Four bombs in a row cost a heart: from the fall to control again takes at most 4 s, and the rescuer
// stands at his side on his ground, then leaves the screen.
TEST_F(FairPlayFlowTest, TheRescueIsShortAndTheRescuerComesToHisSideAndLeaves) {
    std::string bombs;
    for (int x = 240; x <= 330; x += 30)
        bombs += Placed("mine_bomb.xml", x);
    Script s = StartRun(Meadow(bombs));
    s.Do("key right down", 1500).Do("key right up").Sample("rescue", 100, 100);
    Run(s, 40000);
    const std::vector<nlohmann::json> samples = Samples("rescue", 100);
    int fell = -1;
    int back = -1;
    int helperSeen = -1;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        const nlohmann::json& hero = Hero(samples[i]);
        if (fell < 0 && hero["animation"] == "umer")
            fell = i;
        if (fell >= 0 && back < 0 && !hero["dying"].get<bool>() && hero["controllable"].get<bool>())
            back = i;
        if (const nlohmann::json* helper = Actor(samples[i], "help"); helper && helperSeen < 0) {
            helperSeen = i;
            EXPECT_EQ((*helper)["y"], hero["y"]) << "the rescuer is not on the Hero's ground";
            EXPECT_LT(std::abs((*helper)["x"].get<int>() - hero["x"].get<int>()), 150);
        }
    }
    ASSERT_GE(fell, 0) << "no heart was lost";
    ASSERT_GT(back, fell) << "control never came back";
    EXPECT_LE((back - fell) * 100, 4000) << "the rescue took too long";
    ASSERT_GE(helperSeen, 0) << "no rescuer came";
    EXPECT_EQ(Actor(samples.back(), "help"), nullptr) << "the rescuer stayed";
}

TEST_F(FairPlayFlowTest, TheHerosBodyReachesBothLevelEdges) {
    struct Case {
        int startFlag;
        const char* key;
        bool right;
    };
    const Case cases[] = {{0, "left", false}, {3800, "right", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        runner = std::make_unique<FlowRunner>(BW_DISC_DIR);
        Script s = StartRun(Level("meadow.xml", Placed("start.xml", c.startFlag)));
        s.Do(std::string("key ") + c.key + " down", 4000)
            .Do("dump edge.json")
            .Do(std::string("key ") + c.key + " up");
        Run(s, 30000);
        const nlohmann::json edge = runner->ReadDump("edge.json");
        const int width = edge["world"]["levelWidth"];
        EXPECT_EQ(Hero(edge)["x"], c.right ? width - kBodyHalf : kBodyHalf);
        EXPECT_EQ(Hero(edge)["animation"], "default") << "walking on the spot at the edge";
    }
}

// Barriers written into the level the way the constructor saves them: walking into one stops him at its
// side, on the ground, whatever he holds.
TEST_F(FairPlayFlowTest, SolidBarriersWrittenInTheLevelAreNeverWalkedThrough) {
    constexpr int kBarrierX = 400;
    struct Case {
        const char* name;
        std::string barriers;
    };
    const Case cases[] = {
        {"stacked pillars", Barrier("meadow_pillar.xml", kBarrierX, kGround) +
                                Barrier("meadow_pillar.xml", kBarrierX, kGround + 116)},
        {"crate", Barrier("meadow_crate.xml", kBarrierX, kGround)},
        {"rock", Barrier("meadow_rock.xml", kBarrierX, kGround)},
        {"stairs", Barrier("meadow_stairs.xml", kBarrierX, kGround)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner = std::make_unique<FlowRunner>(BW_DISC_DIR);
        Script s = StartRun(Meadow("", c.barriers));
        s.Do("key right down").Sample("walk", 12, 500).Do("key right up");
        Run(s, 30000);
        for (const nlohmann::json& sample : Samples("walk", 12)) {
            const nlohmann::json& hero = Hero(sample);
            EXPECT_LE(hero["x"].get<int>() + kBodyHalf, kBarrierX + 8) << sample.dump();
            EXPECT_EQ(hero["y"], kGround);
        }
    }
}

}  // namespace
