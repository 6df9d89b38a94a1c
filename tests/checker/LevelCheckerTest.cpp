/*
 * Runs the level checker and its simulation on the built disc and checks both the answers and that
 * the runs are repeatable. Repeatability is tested by writing every tick of a run as a line of
 * text and comparing whole traces, after a restart and after going back to a recorded moment. The
 * keys pressed depend only on the time within the run, so two runs in the same state must go on
 * alike. Other tests check that a search leaves the running game's context as it was, and what
 * comes of a tiny budget or a missing level. All tests of the fixture are skipped when the disc
 * has not been built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Opponent.h"
#include "anim/RunRecord.h"
#include "checker/LevelChecker.h"
#include "checker/Simulation.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/KeyMask.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

// The checker on the built disc's meadow, played in the test's own process.
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LevelCheckerTest : public testing::Test {
  protected:
    void SetUp() override {
        shared = OpenBuiltDisc(backend, dir, BW_DISC_DIR);
        if (!shared)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        config = &shared->config;
        ASSERT_FALSE(config->Cancelled());
    }

    // The context is opened on the folder and the backend, so it is declared after them and
    // destroyed before them. config points into it and is valid only as long as it is.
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
    // rfind with position 0 finds the text only at the very start, so this is a test for a prefix.
    EXPECT_EQ(DescribeResult(result).rfind("finishable in ", 0), 0u) << DescribeResult(result);
}

// Whatever examples the disc lists, each must be one a child can finish.
TEST_F(LevelCheckerTest, EveryExampleLevelOfTheDiscIsFinishable) {
    const XmlDoc catalogue("examples/Examples.xml", true, config);
    ASSERT_TRUE(catalogue.IsLoaded());
    int examples = 0;
    for (XmlNode item : catalogue.ElementsByTagName("item")) {
        const std::string file = XmlDoc::Attribute(item, "name");
        SCOPED_TRACE(file);
        const CheckResult result = CheckLevel(shared->context, file, true, CheckBudget{60, 100000});
        EXPECT_EQ(result.answer, CheckAnswer::Finishable) << DescribeResult(result);
        ++examples;
    }
    // Without this count an empty catalogue would pass, as the loop would check nothing.
    EXPECT_GT(examples, 0) << "the examples catalogue lists nothing";
}

// Right is always held, Up for the first 100 ms of every 1500 and Space for the first 200 ms of
// every 2300. At 1550 ms that gives Right and Up, as 1550 % 1500 is 50 but 1550 % 2300 is past
// 200.
uint32_t TraceKeys(uint32_t ms) {
    return keymask::kRight | (ms % 1500 < 100 ? keymask::kUp : 0) | (ms % 2300 < 200 ? keymask::kSpace : 0);
}

// One line for the moment: the Hero and every opponent.
std::string Moment(const Simulation& sim) {
    // Anything that should be the same in two runs belongs in this line, since traces are compared
    // only through it.
    std::string line = std::to_string(sim.RunMs()) + ": Hero " + std::to_string(sim.HeroLevelX()) + " " +
                       std::to_string(sim.GetHero()->Y()) + " hearts " +
                       std::to_string(sim.GetHero()->Energy());
    for (const auto& actor : sim.GetWorld().Actors())
        line += ", " + actor->Name() + " " + std::to_string(actor->X()) + " " + std::to_string(actor->Y()) +
                " heading " + std::to_string(actor->Dir()) + " state " + StateName(actor->State()) + " " +
                (actor->Current() ? actor->Current()->Name() : "-") + " " +
                std::to_string(actor->FrameIndex()) + (actor->IsVisible() ? "" : " hidden");
    return line;
}

// Plays on from where the simulation stands until ms into the run, a line a tick.
std::vector<std::string> PlayOn(Simulation& sim, uint32_t ms) {
    std::vector<std::string> trace;
    // The keys are chosen by the time before the tick and the line is written after it. A run that
    // ends early gives a shorter trace.
    while (sim.RunMs() < ms && !sim.Ended()) {
        sim.Tick(TraceKeys(sim.RunMs()));
        trace.push_back(Moment(sim));
    }
    return trace;
}

std::vector<std::string> PlayTrace(Simulation& sim, uint32_t ms) {
    sim.Restart();
    return PlayOn(sim, ms);
}

// The first difference ends the comparison, as every later tick would probably differ too. The
// assertions leave only this function, so a caller goes on after a failure.
void ExpectSameTrace(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t tick = 0; tick < want.size(); ++tick)
        ASSERT_EQ(got[tick], want[tick]) << "tick " << tick;
}

// The meadow with opponents that fly, chase, strike and shoot along its first screens.
std::string CrowdedMeadow() {
    std::string level = ReadText(std::filesystem::path(BW_DISC_DIR) / "scr" / "scene" / "meadow.xml");
    std::string opponents;
    int x = 600;
    // The eight stand 230 apart from x = 600 to 2210. The direction is the parity of the hundreds:
    // 600 to 1290 give 0, 1520 to 1980 give 1, and 2210 gives 0.
    for (const char* object : {"ptica", "begun", "bik", "strelok", "ptica", "begun", "bik", "strelok"}) {
        opponents += "<opponent src=\"objects/" + std::string(object) + ".xml\" x=\"" + std::to_string(x) +
                     "\" y=\"152\" direction=\"" + std::to_string(x / 100 % 2) + "\"/>\n";
        x += 230;
    }
    // The new opponents go behind those the level already has. A level without the closing tag is
    // returned unchanged.
    const size_t end = level.find("</opponents>");
    if (end != std::string::npos)
        level.insert(end, opponents);
    return level;
}

// The search plays a level from its start again and again: each run must go as the first did, whatever
// the runs before it left behind (opponents that turned, were struck or flew off).
TEST_F(LevelCheckerTest, ARunGoesTheSameWhateverRunsCameBeforeIt) {
    dir.Write("crowd.cci", CrowdedMeadow());
    Simulation fresh(shared->context, dir.File("crowd.cci"), false, "");
    ASSERT_TRUE(fresh.Loaded());
    const std::vector<std::string> first = PlayTrace(fresh, 12000);
    for (const uint32_t before : {1000u, 4000u, 9000u}) {
        SCOPED_TRACE(before);
        Simulation again(shared->context, dir.File("crowd.cci"), false, "");
        again.Restart();
        // Changes between right with Space and left with Shift every 700 ms, unlike the keys of
        // the trace, so that the world is left in another state before the restart.
        for (uint32_t ms = 0; ms < before && !again.Ended(); ms += kCheckTickMs)
            again.Tick(ms / 700 % 2 ? keymask::kLeft | keymask::kShift : keymask::kRight | keymask::kSpace);
        // PlayTrace restarts the simulation, so a difference can only come from something the
        // restart did not put back.
        ExpectSameTrace(PlayTrace(again, 12000), first);
    }
}

// A run taken back to a recorded moment, after going elsewhere, goes on from there as it did the first
// time.
TEST_F(LevelCheckerTest, ARunTakenBackToARecordGoesOnAsItDid) {
    dir.Write("crowd.cci", CrowdedMeadow());
    Simulation sim(shared->context, dir.File("crowd.cci"), false, "");
    ASSERT_TRUE(sim.Loaded());
    const std::vector<std::string> whole = PlayTrace(sim, 12000);
    sim.Restart();
    // Each record is kept with the index of its tick, which is also the index of its line in the
    // whole trace.
    std::vector<std::pair<size_t, RunRecord>> records;
    for (size_t tick = 0; sim.RunMs() < 12000 && !sim.Ended(); ++tick) {
        sim.Tick(TraceKeys(sim.RunMs()));
        RunRecord record;
        // Save can refuse a moment, which is then passed over; the count below makes sure that
        // enough were taken.
        if (tick % 97 == 0 && sim.Save(record))
            records.emplace_back(tick, std::move(record));
    }
    ASSERT_GE(records.size(), 4u) << "too few moments could be recorded";
    // Every pass plays to the end of the trace, so each restore goes back in time, further with
    // each older record.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        SCOPED_TRACE(it->first);
        // Somewhere else first: back and forth, striking.
        for (int tick = 0; tick < 150 && !sim.Ended(); ++tick)
            sim.Tick(tick / 40 % 2 ? keymask::kLeft | keymask::kSpace : keymask::kRight | keymask::kShift);
        ASSERT_TRUE(sim.Restore(it->second));
        // The record was taken after its tick, so the restored moment equals that tick's own line,
        // and the rest is compared from the line after it.
        EXPECT_EQ(Moment(sim), whole[it->first]);
        ExpectSameTrace(PlayOn(sim, 12000),
                        std::vector<std::string>(whole.begin() + static_cast<std::ptrdiff_t>(it->first) + 1,
                                                 whole.end()));
    }
}

TEST_F(LevelCheckerTest, ABudgetOfAFewPlacesAnswersUnknownWithTheFurthestPointSoFar) {
    // The second number of the budget limits the states searched, and the search must use up
    // exactly these 5.
    const CheckResult result = CheckLevel(shared->context, "scene/meadow.xml", true, CheckBudget{60, 5});
    EXPECT_EQ(result.answer, CheckAnswer::Unknown);
    EXPECT_EQ(result.states, 5u);
    EXPECT_TRUE(result.route.steps.empty());
    EXPECT_GT(result.furthestX, 175) << "not a step from the start flag";
    EXPECT_EQ(DescribeResult(result), "unknown");
}

TEST_F(LevelCheckerTest, TheRunningGameKeepsItsClockCursorAndLevelWidth) {
    // The clock, speeds, level width and cursors are given known values before the search, so that
    // anything the checker changes and does not put back shows up below.
    backend.now = 12345;
    config->SetLevelWidth(1600);
    config->SetSpeedPercent(50);
    GameContext& game = shared->context;
    game.Clock().SetSpeed(70);
    CursorSet cursors("none.xml", nullptr);
    game.SetCursors(&cursors);
    const int pictures = game.Bitmaps().Size();
    const CheckResult result = CheckLevel(game, "scene/meadow.xml", true, CheckBudget{60, 20});
    // Shows that the search really ran; otherwise the unchanged values would prove nothing.
    EXPECT_NE(result.states, 0u);
    EXPECT_EQ(backend.now, 12345u) << "the checker moved the game's clock";
    EXPECT_EQ(game.Clock().Speed(), 70) << "the checker changed the game clock's speed";
    EXPECT_EQ(game.Cursors(), &cursors);
    EXPECT_EQ(game.Windows().PendingNotifications(), 0u);
    EXPECT_EQ(game.Bitmaps().Size(), pictures) << "the simulated run kept pictures of the shared cache";
    EXPECT_EQ(config->LevelWidth(), 1600);
    EXPECT_EQ(config->CurrentSettings().speedPercent, 50);
}

TEST_F(LevelCheckerTest, ALevelThatDoesNotLoadIsNotCheckedAtAll) {
    const CheckResult result = CheckLevel(shared->context, "scene/missing.xml", true, CheckBudget{});
    EXPECT_NE(result.answer, CheckAnswer::Finishable);
    EXPECT_EQ(result.reason, "no level");
    EXPECT_EQ(result.states, 0u);
    // A level that fails to load in the checker must stay a quiet result, without a message or a
    // request to quit.
    EXPECT_FALSE(backend.QuitRequested()) << "a missing level ended the game";
    EXPECT_TRUE(backend.messages.empty()) << "a missing level asked the player";
}

}  // namespace
