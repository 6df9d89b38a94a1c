// Runs recorded in a real window, played again headless on the built disc: each ends with a dump that must
// match the one checked in beside its script, field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flows/FlowRunner.h"
#include "replay/DumpDiff.h"
#include "support/Golden.h"

namespace {

using nlohmann::json;

const std::filesystem::path kReplays = BW_REPLAY_DIR;

TEST(DumpDiffTest, NamesTheFirstFieldThatDiffers) {
    struct Case {
        const char* expected;
        const char* actual;
        std::string difference;
    };
    // A case with several differences expects the first alone: x and y both differ in the second
    // one, but x is named. The last case differs at the root, where the path is empty and "the
    // dump" takes its place.
    const Case cases[] = {
        {R"({"world": {"hero": {"x": 812, "y": 3}}})", R"({"world": {"hero": {"x": 812, "y": 3}}})", ""},
        {R"({"world": {"hero": {"x": 812, "y": 3}}})", R"({"world": {"hero": {"x": 790, "y": 4}}})",
         "world.hero.x: expected 812, got 790"},
        // Keys are compared in their order, whatever order the file wrote them in.
        {R"({"b": 1, "a": 2})", R"({"a": 3, "b": 4})", "a: expected 2, got 3"},
        {R"({"world": {"hero": {"x": 1}}})", R"({"world": {}})",
         R"(world.hero: expected {"x":1}, got nothing)"},
        {R"({"screens": []})", R"({"screens": [], "world": 1})", "world: expected nothing, got 1"},
        {R"({"actors": [{"state": "idle"}, {"state": "idle"}]})",
         R"({"actors": [{"state": "idle"}, {"state": "dying"}]})",
         R"(actors[1].state: expected "idle", got "dying")"},
        {R"({"screens": ["a", "b"]})", R"({"screens": ["a"]})", R"(screens[1]: expected "b", got nothing)"},
        {R"({"screens": ["a"]})", R"({"screens": ["a", "c"]})", R"(screens[1]: expected nothing, got "c")"},
        {R"({"playing": true})", R"({"playing": 1})", "playing: expected true, got 1"},
        {R"([1])", R"({"a": 1})", R"(the dump: expected [1], got {"a":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actual);
        EXPECT_EQ(FirstDifference(json::parse(c.expected), json::parse(c.actual)), c.difference);
    }
}

// What each recording is about, checked on its dump so that one rewritten after a change of the disc still
// shows what its name says.
struct Replay {
    // Serves as the stem of the script and expected file names and as the test's suffix, so it
    // must be unique and keep to letters, digits and underscores.
    const char* name;
    const char* shows;
    std::function<bool(const json&)> holds;
};

const Replay kReplaysChecked[] = {
    {"build_level", "the constructor with the start, the finish and three placed objects",
     [](const json& d) {
         // The five actors are the start, the finish and the three placed objects.
         return d["screens"].back() == "MainInt.scr" && d["world"]["playing"] == false &&
                d["world"]["actors"].size() == 5;
     }},
    {"finished_run", "the results card of a finished run with every heart",
     [](const json& d) {
         // A lost run is finishing too, so the energy tells the two apart: 12 here, 0 there.
         return d["world"]["hero"]["finishing"] == true && d["world"]["energy"] == 12 &&
                d["screens"].back() == "quest_results.SCR";
     }},
    {"lost_run", "a run lost with its last heart",
     [](const json& d) { return d["world"]["hero"]["finishing"] == true && d["world"]["energy"] == 0; }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Replay. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Replay& replay, std::ostream* out) {
    *out << replay.name;
}

class ReplayTest : public testing::TestWithParam<Replay> {};

// A file that can't be opened gives an empty string, not an error; the callers rely on that to
// report a missing script or dump themselves.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(ReplayTest, EndsInTheExpectedState) {
    const Replay& replay = GetParam();
    const std::filesystem::path script = kReplays / (std::string(replay.name) + ".script");
    const std::filesystem::path expectedFile = kReplays / (std::string(replay.name) + ".expected.json");
    const std::string text = ReadFile(script);
    ASSERT_FALSE(text.empty()) << script;
    FlowRunner runner(BW_DISC_DIR);
    // The arguments are the same on every run, so that the dump can be compared with the stored
    // one.
    const auto run = runner.Run(text, "--seed 1 --max-ticks 20000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const json actual = runner.ReadDump("replay.json");
    // Must come before holds, which looks up members by key and so needs an object.
    ASSERT_TRUE(actual.is_object()) << "the script wrote no dump";
    // This failure doesn't end the test, so the comparison below still names the field that
    // differs.
    EXPECT_TRUE(replay.holds(actual)) << replay.name << " no longer shows " << replay.shows << ":\n"
                                      << actual.dump(2);
    // Update mode writes the new dump and returns before the old file is read, so a missing or
    // outdated one doesn't matter.
    if (UpdatingGolden()) {
        std::ofstream(expectedFile) << actual.dump(2) << "\n";
        std::cout << "rewrote " << expectedFile.string() << "\n";
        return;
    }
    // With exceptions turned off, text that doesn't parse gives a discarded value. A missing file
    // reads as empty text and ends up the same way, so one check covers both.
    const json expected = json::parse(ReadFile(expectedFile), nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << "no expected dump in " << expectedFile;
    // The order of the arguments matters for the message: the stored dump is the "expected" side.
    const std::string difference = FirstDifference(expected, actual);
    EXPECT_TRUE(difference.empty()) << replay.name << ": " << difference << "\n(expected "
                                    << expectedFile.string()
                                    << "; a deliberate change rewrites it with BW_UPDATE_GOLDEN=1)";
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, testing::ValuesIn(kReplaysChecked),
                         [](const testing::TestParamInfo<Replay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
