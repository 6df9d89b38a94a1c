/*
 * Drives one scripted session from the title through the load screen and the constructor into a
 * run, then checks the JSON written at each stop. The level is a disc scene with a beetle added,
 * saved as a game before the session starts because the script picks it from the load screen.
 * Script times are absolute, so a step moved earlier may act on a screen that has not opened yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"

// The "dump" line on the built disc: what it reports at the title, in the constructor and during a run.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr Point kFirstSavedGame{140, 171};

std::string At(int ms, const std::string& command) {
    return "at " + std::to_string(ms) + " " + command + "\n";
}

std::string Click(int ms, Point p) {
    return At(ms, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// The first scene with one beetle between its own start and finish markers.
std::string LevelWithBeetle() {
    const std::string scene = ReadText(kDiscScripts / "scene" / "meadow.xml");
    // The inner parentheses capture the whole start marker and $1 writes it back, so the beetle is
    // added after it rather than replacing it. Without a matching marker the scene comes back
    // unchanged, with no beetle.
    return std::regex_replace(
        scene, std::regex(R"((<opponent src="objects/start.xml"[^>]*/>))"),
        "$1\n    <opponent src=\"objects/begun.xml\" x=\"900\" y=\"152\" direction=\"1\"/>");
}

// Returns the first match, or nullptr. The pointer leads into the caller's JSON, so that document
// must outlive it; world must hold "actors", since a const lookup cannot add a missing key.
const nlohmann::json* FindActor(const nlohmann::json& world, const std::string& kind) {
    for (const auto& actor : world["actors"])
        if (actor["kind"] == kind)
            return &actor;
    return nullptr;
}

TEST(DumpFlowTest, ReportsTheScreensTheLevelTheHeroAndThePlacedObjects) {
    const ScreenLayout title(kScripts / "title.scr");
    const ScreenLayout load(kDiscScripts / "load.scr");
    ASSERT_TRUE(title.IsOk() && load.IsOk());
    FlowRunner runner(BW_DISC_DIR);
    std::filesystem::create_directories(std::filesystem::path(runner.ShotPath("GAMES")));
    const std::string level = LevelWithBeetle();
    runner.WriteFile("GAMES/FLOW.cci", std::vector<uint8_t>(level.begin(), level.end()));

    // Each dump comes before the next input, so it reports the screen left by the previous step.
    std::string script = At(2000, "char 32") + At(2500, "dump title.json");
    script += Click(2600, title.Centre(902)) + At(3000, "dump load.json");
    script +=
        Click(3100, kFirstSavedGame) + Click(3300, load.Centre(304)) + At(4000, "dump constructor.json");
    script += At(4100, "char 13") + At(4500, "char 13") + At(7000, "dump run.json");
    // Right goes down 100 ms after run.json, which therefore holds the Hero's position before the
    // walk.
    script += At(7100, "key right down") + At(9000, "dump walked.json") + At(9100, "quit");
    const auto run = runner.Run(script, "--max-ticks 20000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const nlohmann::json atTitle = runner.ReadDump("title.json");
    EXPECT_EQ(atTitle["screens"], nlohmann::json::array({"title.scr"}));
    EXPECT_FALSE(atTitle.contains("world"));
    const nlohmann::json loading = runner.ReadDump("load.json");
    // The size is asserted first because the two indexed reads below need both entries.
    ASSERT_EQ(loading["screens"].size(), 2u) << loading.dump();
    EXPECT_EQ(loading["screens"][0], "title.scr");
    EXPECT_EQ(loading["screens"][1], "load.scr");

    const nlohmann::json constructor = runner.ReadDump("constructor.json");
    ASSERT_TRUE(constructor.contains("world")) << constructor.dump();
    EXPECT_EQ(constructor["screens"].back(), "MainInt.scr");
    const nlohmann::json& built = constructor["world"];
    EXPECT_FALSE(built["playing"]);
    EXPECT_FALSE(built.contains("hero"));
    EXPECT_EQ(built["levelWidth"], 4000);
    EXPECT_EQ(built["assist"]["speedPercent"], 100);
    const nlohmann::json* beetle = FindActor(built, "moving");
    ASSERT_NE(beetle, nullptr) << built.dump();
    EXPECT_EQ((*beetle)["src"], "objects/begun.xml");
    // The x that LevelWithBeetle wrote, carried through loading unchanged.
    EXPECT_EQ((*beetle)["x"], 900);
    ASSERT_NE(FindActor(built, "start"), nullptr);
    ASSERT_NE(FindActor(built, "finish"), nullptr);

    const nlohmann::json started = runner.ReadDump("run.json");
    ASSERT_TRUE(started["world"]["playing"]) << started.dump();
    const nlohmann::json& hero = started["world"]["hero"];
    EXPECT_EQ(hero["facing"], "right");
    EXPECT_EQ(started["world"]["energy"], 12);
    for (const char* key : {"x", "y", "animation", "frozen", "slowed", "noJump", "visible"})
        EXPECT_TRUE(hero.contains(key)) << key;

    const nlohmann::json walked = runner.ReadDump("walked.json");
    // Right has been held for 1900 ms by this dump, from 7100 to 9000.
    EXPECT_GT(walked["world"]["hero"]["x"].get<int>(), hero["x"].get<int>() + 50) << "the Hero did not walk";
}

}  // namespace
