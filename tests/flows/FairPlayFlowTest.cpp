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

// Jumping at the stairs again and again while walking: he lands on the steps and climbs them, never
// ending inside the stairs.
TEST_F(FairPlayFlowTest, JumpsTowardTheStairsNeverEndInsideThem) {
    constexpr int kStairsX = 400;
    struct Step {
        int left, right, top;
    };
    // The stairs' standing surfaces: columns of the picture and their heights above the screen's bottom.
    const Step steps[] = {{kStairsX + 2, kStairsX + 48, kGround + 30},
                          {kStairsX + 48, kStairsX + 96, kGround + 62},
                          {kStairsX + 96, kStairsX + 142, kGround + 94}};
    Script s = StartRun(Meadow("", Barrier("meadow_stairs.xml", kStairsX, kGround)));
    s.Do("key right down");
    for (int jump = 0; jump < 8; ++jump) {
        s.Do("key up down").Sample("jump" + std::to_string(jump) + "_", 4, 50).Do("key up up");
        s.Sample("jump" + std::to_string(jump) + "_" + std::to_string(4) + "_", 16, 50);
    }
    s.Do("key right up");
    Run(s, 40000);
    int highest = kGround;
    for (int jump = 0; jump < 8; ++jump) {
        std::vector<nlohmann::json> samples = Samples("jump" + std::to_string(jump) + "_", 4);
        for (const nlohmann::json& later : Samples("jump" + std::to_string(jump) + "_4_", 16))
            samples.push_back(later);
        for (const nlohmann::json& sample : samples) {
            const int x = Hero(sample)["x"];
            const int y = Hero(sample)["y"];
            highest = std::max(highest, y);
            for (const Step& step : steps) {
                const bool over = x + kBodyHalf - 6 > step.left && x - kBodyHalf + 6 < step.right;
                EXPECT_FALSE(over && y < step.top - 3) << "inside the stairs: " << sample.dump();
            }
        }
    }
    EXPECT_GT(highest, kGround + 94) << "he never climbed to the top step";
}

// The first scene's ditch from x 824 to 928 lies 42 pixels below the ground on either side: walking out of
// it is stopped by its wall, and a jump gets him out.
TEST_F(FairPlayFlowTest, ADitchWallNeedsAJump) {
    constexpr int kDitchFloor = 160;
    constexpr int kFarWall = 928;
    Script s = StartRun(Level("meadow.xml", Placed("start.xml", 700, 202)));
    s.Do("key right down").Sample("ditch", 60, 100).Do("key up down", 150).Do("key up up", 1500);
    s.Do("dump out.json").Do("key right up");
    Run(s, 30000);
    bool inDitch = false;
    for (const nlohmann::json& sample : Samples("ditch", 60)) {
        const int y = Hero(sample)["y"];
        inDitch = inDitch || y == kDitchFloor;
        if (inDitch) {
            EXPECT_EQ(y, kDitchFloor) << "out of the ditch without a jump: " << sample.dump();
            EXPECT_LT(Hero(sample)["x"].get<int>(), kFarWall);
        }
    }
    EXPECT_TRUE(inDitch) << "he never walked into the ditch";
    const nlohmann::json out = runner->ReadDump("out.json");
    EXPECT_GT(Hero(out)["x"].get<int>(), kFarWall) << "the jump did not get him out";
    EXPECT_EQ(Hero(out)["y"], 202);
}

// The same barriers placed through the constructor on a new game of the first scene (they appear in the
// middle of the screen, ahead of the start flag), then played holding Right.
TEST_F(FairPlayFlowTest, SolidBarriersPlacedInTheConstructorAreNeverWalkedThrough) {
    const ScreenLayout title(kScripts / "title.scr");
    const ScreenLayout main(kDiscScripts / "MainInt.scr");
    const ScreenLayout select(kDiscScripts / "select.scr");
    ASSERT_TRUE(title.IsOk() && main.IsOk() && select.IsOk());
    constexpr int kBarrierButton = 202;
    constexpr int kChoose = 304;
    auto cell = [&select](int k) {
        return Point{select.Origin().x + 30 + 225 * (k % 3) + 100,
                     select.Origin().y + (k < 3 ? 45 : 235) + 75};
    };
    struct Case {
        const char* name;
        std::vector<int> cells;  // catalogue cells placed one after the other
    };
    const Case cases[] = {{"crate", {0}}, {"rock", {2}}, {"stacked pillars", {3, 3}}, {"stairs", {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner = std::make_unique<FlowRunner>(BW_DISC_DIR);
        Script s(2000);
        s.Do("char 32", 500)
            .Click(title.Centre(903), 400)
            .Click(cell(0), 150)
            .Click(select.Centre(kChoose), 500);
        for (int k : c.cells)
            s.Click(main.Centre(kBarrierButton), 150).Click(cell(k), 100).Click(select.Centre(kChoose), 300);
        s.Do("shot built.png").Do("char 13", 300).Do("char 13", 100);
        s.Do("key right down").Sample("walk", 12, 500).Do("key right up");
        Run(s, 30000);
        const std::vector<nlohmann::json> samples = Samples("walk", 12);
        ASSERT_TRUE(samples.back()["world"]["playing"]) << samples.back().dump();
        for (const nlohmann::json& sample : samples) {
            EXPECT_LT(Hero(sample)["x"].get<int>(), 400) << sample.dump();
            EXPECT_EQ(Hero(sample)["y"], kGround);
        }
        EXPECT_EQ(Hero(samples.back())["x"], Hero(samples[samples.size() - 2])["x"]) << "he did not stop";
    }
}

TEST_F(FairPlayFlowTest, TheStrikeKillsABeetleAtHisFeetWithinAMomentOfTheKey) {
    constexpr int kBeetleX = kHeroStart + 75;
    Script s = StartRun(Meadow(Placed("begun.xml", kBeetleX, kGround, 1) + Placed("finish.xml", 3000)));
    s.Wait(250).Do("shot strike_before.png").Do("key space down", 120).Do("shot strike.png", 30);
    s.Do("dump struck.json").Do("key space up", 500).Do("shot strike_after.png");
    Run(s, 20000);
    const nlohmann::json struck = runner->ReadDump("struck.json");
    const nlohmann::json* beetle = Actor(struck, "Begun");
    ASSERT_NE(beetle, nullptr) << struck.dump();
    EXPECT_EQ((*beetle)["state"], "dying") << "the beetle was not struck within 150 ms";
    EXPECT_EQ(struck["world"]["score"], 100);
}

// The ground heights of a scene's work layer, to stand objects on.
int GroundAt(const std::string& scene, int x) {
    const std::string text = ReadText(kDiscScripts / "scene" / scene);
    const std::regex bound(R"re(<bound x="(\d+)" y="(\d+)" len="(\d+)"/>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bound); it != std::sregex_iterator();
         ++it) {
        const int left = std::stoi((*it)[1].str());
        if (left <= x && x < left + std::stoi((*it)[3].str()))
            return std::stoi((*it)[2].str());
    }
    return kGround;
}

// Eight opponents along 3000 pixels of the widest scene, every enemy kind once and the beetle twice, no
// mines, between a start and a finish flag 3200 pixels apart.
std::string WinterOfEightOpponents() {
    const std::string scene = "winter.xml";
    struct Placement {
        const char* src;
        int x;
        int lift;
    };
    const Placement cast[] = {
        {"begun.xml", 600, 0},    {"bik.xml", 1300, 0},   {"gruasha.xml", 1650, 0}, {"ptica.xml", 1950, 120},
        {"strelok.xml", 2300, 0}, {"begun.xml", 2700, 0}, {"zhor.xml", 3000, 0},    {"kapkan.xml", 3300, 0},
    };
    std::string objects = Placed("start.xml", 300, GroundAt(scene, 300));
    for (const Placement& p : cast)
        objects += Placed(p.src, p.x, GroundAt(scene, p.x) + p.lift, 1);
    objects += Placed("finish.xml", 3500, GroundAt(scene, 3500));
    return Level(scene, objects);
}

class DifficultyFlowTest : public FairPlayFlowTest {
  protected:
    // Plays the winter level with Right held and the given keys pressed in turn, 150 ms each, one every
    // pressEveryMs, for 80 s; true when the run reached the finish, with the energy then left.
    bool Finishes(const std::vector<std::string>& keys, int pressEveryMs, int& energyLeft) {
        Script s = StartRun(WinterOfEightOpponents());
        s.Do("key right down");
        constexpr int kRunMs = 80000;
        constexpr int kDumpEveryMs = 6000;
        int nextDump = kDumpEveryMs;
        int dumps = 0;
        for (int at = 0, press = 0; at < kRunMs; at += pressEveryMs, ++press) {
            const std::string& key = keys[press % keys.size()];
            s.Do("key " + key + " down", 150).Do("key " + key + " up", pressEveryMs - 150);
            if (at + pressEveryMs >= nextDump) {
                s.Do("dump run" + std::to_string(dumps++) + ".json");
                nextDump += kDumpEveryMs;
            }
        }
        s.Do("key right up");
        Run(s, 120000);
        for (int i = 0; i < dumps; ++i) {
            const nlohmann::json dump = runner->ReadDump("run" + std::to_string(i) + ".json");
            if (!dump["world"]["playing"].get<bool>() || Hero(dump)["finishing"].get<bool>()) {
                energyLeft = dump["world"]["energy"];
                return true;
            }
        }
        return false;
    }
};

// Without the assist: walking right with three strikes and a jump by turns, one every half second.
TEST_F(DifficultyFlowTest, TheWinterLevelOfEightOpponentsIsFinishedWalkingWithStrikesAndJumps) {
    int energy = 0;
    EXPECT_TRUE(Finishes({"space", "space", "space", "up"}, 500, energy)) << "not finished in 80 s";
    EXPECT_GT(energy, 0) << "the run was lost";
}

// With no damage: holding Right and jumping once a second.
TEST_F(DifficultyFlowTest, WithNoDamageTheWinterLevelIsFinishedHoldingRightAndJumpingOnceASecond) {
    const std::string settings = "[assist]\nno_damage = yes\n";
    runner->WriteFile("settings.ini", std::vector<uint8_t>(settings.begin(), settings.end()));
    int energy = 0;
    EXPECT_TRUE(Finishes({"up"}, 1000, energy)) << "not finished in 80 s";
    EXPECT_EQ(energy, 12) << "a heart was taken with no damage";
}

}  // namespace
