/*
 * Runs the built program with timed scripts and judges it from outside, by its exit code, standard
 * error, screenshots and the files it leaves in its folder. A test joins timed commands into one
 * text, lets the runner play it to the end, and only then reads the shots back and counts
 * differing pixels inside chosen rectangles. Click places come from the screen scripts, with each
 * opened screen placed relative to the title's origin. The runner and its folder last for one
 * test, so a second run in the same test meets the settings or scores of the first and overwrites
 * shots of the same name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "flows/FlowRunner.h"

namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
constexpr Rect kWholeScreen{0, 0, 800, 600};
// Where the game draws the first volume bar inside "sound.scr" (the script leaves the bars to the game).
constexpr int kBarLeft = 110;
constexpr int kVolume1BarTop = 82;
constexpr int kBarHeight = 26;

// Times are absolute, unlike Timeline's running clock, so moving one command does not shift those
// after it. The closing newline lets pieces be joined with plain +.
std::string At(int ms, const std::string& command) {
    return "at " + std::to_string(ms) + " " + command + "\n";
}

std::string Click(int ms, Point p) {
    return At(ms, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// Everything of the screen except where the drawn cursor was in either shot: the start position (0, 0)
// of the menu shot and the last click.
int DifferencesAwayFromCursors(const FlowRunner::Shot& menu, const FlowRunner::Shot& b, Point mouse) {
    // The two squares must not overlap, or a pixel differing in both would be subtracted twice and
    // could hide a real difference. They stay apart as long as the click's x or y is at least 80.
    const Rect atStart{0, 0, 40, 40};
    const Rect atMouse{mouse.x - 40, mouse.y - 40, mouse.x + 40, mouse.y + 40};
    return CountDifferences(menu, b, kWholeScreen) - CountDifferences(menu, b, atStart) -
           CountDifferences(menu, b, atMouse);
}

class FlowTest : public ::testing::Test {
  protected:
    FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
};

TEST_F(FlowTest, MenuTourThenExit) {
    ASSERT_TRUE(title.IsOk());
    const ScreenLayout sound(kScripts / "sound.scr", title.Origin());
    const ScreenLayout results(kScripts / "results.scr", title.Origin());
    const ScreenLayout about(kScripts / "about.scr", title.Origin());
    // The ids are checked before any Centre call, so a changed layout fails here and not as a
    // click in a wrong place.
    ASSERT_TRUE(sound.Has(301) && about.Has(305) && results.Has(301));

    std::string script;
    script += At(1010, "shot logo.png");
    script += At(1300, "shot intro1.png");
    script += At(2300, "shot intro2.png");
    // This key must skip the intro, as the later clicks use the title's buttons.
    script += At(2500, "char 32");
    script += At(2700, "shot menu.png");
    script += Click(3000, title.Centre(901));
    script += At(3300, "shot sound.png");
    script += Click(3500, sound.Centre(301));
    script += At(3800, "shot louder.png");
    script += At(4000, "char 27");
    script += At(4300, "shot after_sound.png");
    script += Click(4500, title.Centre(904));
    script += At(4800, "shot scores.png");
    script += At(5000, "char 27");
    script += At(5300, "shot after_scores.png");
    script += Click(5500, title.Centre(905));
    script += At(5800, "shot about.png");
    script += Click(6000, about.Centre(305));
    script += At(6300, "shot after_about.png");
    script += Click(6500, title.Centre(906));
    script += At(6700, "shot outro.png");
    script += At(120000, "shot never.png");  // the program ends with its outro long before
    const auto run = runner.Run(script, "--max-ticks 20000");
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const auto logo = runner.ReadShot("logo.png");
    ASSERT_TRUE(logo.IsOk());
    // At least a tenth of the screen, 48000 pixels, has to be lit, so a black or nearly black
    // frame fails.
    EXPECT_GT(CountLit(logo, kWholeScreen), 800 * 600 / 10);

    const auto intro1 = runner.ReadShot("intro1.png");
    const auto intro2 = runner.ReadShot("intro2.png");
    EXPECT_GT(CountDifferences(intro1, intro2, kWholeScreen), 1000) << "the intro does not move";

    const auto menu = runner.ReadShot("menu.png");
    EXPECT_GT(CountDifferences(intro2, menu, kWholeScreen), 1000) << "the key did not skip to the menu";

    const auto opened = runner.ReadShot("sound.png");
    const auto louder = runner.ReadShot("louder.png");
    EXPECT_GT(CountDifferences(menu, opened, kWholeScreen), 1000) << "no sound settings";
    // -1000 shows 396 pixels of bar, a tenth louder (-500) shows 445.
    const Point bar{sound.Origin().x + kBarLeft, sound.Origin().y + kVolume1BarTop};
    // Only the strip the step adds: 445 - 396 = 49 pixels wide and 26 high, 1274 in all. More than
    // half of them, 637, must change.
    const Rect grown{bar.x + 396, bar.y, bar.x + 445, bar.y + kBarHeight};
    const Rect kept{bar.x, bar.y, bar.x + 396, bar.y + kBarHeight};
    EXPECT_GT(CountDifferences(opened, louder, grown), 49 * kBarHeight / 2) << "the bar did not grow";
    // The part filled before the click has to stay identical, which tells a longer bar from one
    // redrawn differently.
    EXPECT_EQ(CountDifferences(opened, louder, kept), 0);

    // The field mouse is the last click before the "after" shot. The sound and about visits
    // therefore name a button inside the opened screen, while the scores, left with a key, name
    // the title button that opened them.
    struct Visit {
        const char* open;
        const char* after;
        Point mouse;
    };
    const Visit visits[] = {{"sound.png", "after_sound.png", sound.Centre(301)},
                            {"scores.png", "after_scores.png", title.Centre(904)},
                            {"about.png", "after_about.png", about.Centre(305)}};
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.open);
        const auto shown = runner.ReadShot(visit.open);
        const auto after = runner.ReadShot(visit.after);
        EXPECT_GT(CountDifferences(menu, shown, kWholeScreen), 1000) << "did not open";
        EXPECT_EQ(DifferencesAwayFromCursors(menu, after, visit.mouse), 0) << "did not close";
    }

    const auto outro = runner.ReadShot("outro.png");
    ASSERT_TRUE(outro.IsOk());
    // The bar of 100000 pixels is over a fifth of the screen, far above the 1000 that shows a
    // screen opened.
    EXPECT_GT(CountDifferences(menu, outro, kWholeScreen), 100000) << "no outro";
    // A shot that was not written reads back as empty, so its absence shows that the run ended
    // before that command's time.
    EXPECT_FALSE(runner.ReadShot("never.png").IsOk()) << "the program did not end after its outro";
}

TEST_F(FlowTest, EscapeOnTheMenuAsksBeforeLeaving) {
    const ScreenLayout question(kScripts / "quest_exit2.SCR", title.Origin());
    ASSERT_TRUE(question.Has(3000));
    // Both answers come at the same moment, so the rest of the script fits either way of saying
    // yes.
    const std::pair<const char*, std::string> answers[] = {
        {"click yes", Click(3500, question.Centre(3000))},
        {"enter", At(3500, "char 13")},
    };
    for (const auto& [how, answer] : answers) {
        SCOPED_TRACE(how);
        std::string script = At(2000, "char 32") + At(2500, "shot menu.png") + At(3000, "char 27") +
                             At(3300, "shot question.png") + answer + At(3800, "shot outro.png") +
                             At(120000, "shot never.png");
        // Both rounds use the same folder and shot names, so each round's shots are compared
        // before the next run starts.
        const auto run = runner.Run(script, "--max-ticks 20000");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_GT(
            CountDifferences(runner.ReadShot("menu.png"), runner.ReadShot("question.png"), kWholeScreen),
            1000);
        EXPECT_GT(CountDifferences(runner.ReadShot("menu.png"), runner.ReadShot("outro.png"), kWholeScreen),
                  100000)
            << "no outro";
        EXPECT_FALSE(runner.ReadShot("never.png").IsOk());
    }
}

std::string ReadSettingsFile(const FlowRunner& runner) {
    // ShotPath gives the path of a name in the run's folder, whatever its extension. A file that
    // cannot be opened yields an empty text, which then fails the checks for its lines.
    std::ifstream in(runner.ShotPath("settings.ini"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Says(const std::string& text, const std::string& line) {
    // The newline pins the end of the value: "speed_percent = 80" does not match a line saying
    // 800.
    return text.find(line + "\n") != std::string::npos;
}

class SettingsFlowTest : public FlowTest {
  protected:
    // The base class is built first, so title is already read when its origin is used here.
    ScreenLayout sound{kScripts / "sound.scr", title.Origin()};
    // The x counts from the panel's left edge, not the bar's, so 110 is the bar's left end. The 13
    // is half the bar's height of 26.
    Point Bar(int top, int x) const { return Point{sound.Origin().x + x, sound.Origin().y + top + 13}; }
    Point Stone(int percent) const {
        // Stones stand 88 pixels apart, one for each ten percent from 50: 60 gives 140 + 88 = 228.
        // The division drops remainders, so pass multiples of ten.
        return Point{sound.Origin().x + 140 + (percent - 50) / 10 * 88, sound.Origin().y + 352};
    }
    Point NoDamageLabel() const { return Point{sound.Origin().x + 400, sound.Origin().y + 442}; }
    // The title's menu, then the settings opened.
    std::string OpenSettings() const { return At(2000, "char 32") + Click(2500, title.Centre(901)); }
};

// What the panel sets is in the settings file at once, and the next start shows it again.
TEST_F(SettingsFlowTest, ChoicesAreKeptForTheNextStart) {
    ASSERT_TRUE(sound.Has(306) && sound.Has(307) && sound.Has(305));
    const Rect panel{sound.Origin().x, sound.Origin().y, sound.Origin().x + 720, sound.Origin().y + 540};
    std::string first = OpenSettings() + At(2900, "shot defaults.png");
    first += Click(3000, sound.Centre(306)) + Click(3200, sound.Centre(306)) + Click(3400, NoDamageLabel());
    // A click at the left end, 110, gives silence, -5000. The other, 357, is 247 pixels into the
    // bar, about half of its full length (396 pixels are four fifths of it), hence -2500.
    first += Click(3600, Bar(196, 110)) + Click(3800, Bar(82, 357)) + At(4000, "shot chosen.png");
    first += Click(4200, sound.Centre(305)) + At(4400, "quit");
    const auto run1 = runner.Run(first);
    ASSERT_EQ(run1.exitCode, 0) << run1.errors;
    const std::string kept = ReadSettingsFile(runner);
    EXPECT_TRUE(Says(kept, "speed_percent = 80")) << kept;
    EXPECT_TRUE(Says(kept, "no_damage = yes")) << kept;
    EXPECT_TRUE(Says(kept, "game_volume = -5000")) << kept;
    EXPECT_TRUE(Says(kept, "menu_volume = -2500")) << kept;
    const auto defaults = runner.ReadShot("defaults.png");
    const auto chosen = runner.ReadShot("chosen.png");
    EXPECT_GT(CountDifferences(defaults, chosen, panel), 3000) << "the panel does not show the choices";

    // The next start: the same choices on the panel, the cursor left where the settings were opened.
    const auto run2 = runner.Run(OpenSettings() + At(2900, "shot again.png") + Click(3000, Bar(82, 357)) +
                                 At(3200, "shot clicked.png") + At(3400, "quit"));
    ASSERT_EQ(run2.exitCode, 0) << run2.errors;
    EXPECT_EQ(run2.errors.find("settings"), std::string::npos) << run2.errors;
    const auto clicked = runner.ReadShot("clicked.png");
    // The second run clicks the spot clicked last before "chosen.png". That sets the volume
    // already stored, so both the panel and the file should stay as they were.
    const Point cursor = Bar(82, 357);
    const Rect aroundCursor{cursor.x - 40, cursor.y - 40, cursor.x + 40, cursor.y + 40};
    // The cursor's square lies wholly inside the panel, so the subtraction removes only pixels
    // that were counted, and zero means that nothing else differs.
    EXPECT_EQ(CountDifferences(chosen, clicked, panel) - CountDifferences(chosen, clicked, aroundCursor), 0)
        << "the restarted game shows other choices";
    EXPECT_EQ(ReadSettingsFile(runner), kept) << "nothing changed, nothing written";
}

TEST_F(SettingsFlowTest, AHeldPlusKeepsSteppingAndTheSpeedStonesPick) {
    const Point plus = sound.Centre(301);
    std::string script = OpenSettings() + Click(3000, Bar(82, 110));
    // Separate down and up commands, one second apart, hold the button; a click would give a
    // single step.
    script += At(3200, "down " + std::to_string(plus.x) + " " + std::to_string(plus.y));
    script += At(4200, "up " + std::to_string(plus.x) + " " + std::to_string(plus.y));
    script += Click(4400, Stone(60)) + At(4600, "quit");
    const auto run = runner.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string kept = ReadSettingsFile(runner);
    // From silence, a click is a tenth; a second held is the first step and about six repeats.
    const std::smatch volume = [&] {
        std::smatch m;
        // The match keeps iterators into kept, not copies, so kept has to outlive it.
        std::regex_search(kept, m, std::regex(R"(menu_volume = (-?\d+))"));
        return m;
    }();
    ASSERT_FALSE(volume.empty()) << kept;
    const int menuVolume = std::stoi(volume[1]);
    // Each step adds 500 to -5000, so seven steps end at -1500. The limits allow six to eight,
    // leaving room for the timing of the repeats.
    EXPECT_GE(menuVolume, -2000) << kept;
    EXPECT_LE(menuVolume, -1000) << kept;
    EXPECT_TRUE(Says(kept, "speed_percent = 60")) << kept;
}

TEST_F(SettingsFlowTest, ADamagedFileIsIgnoredWithOneLineAndWrittenAnew) {
    runner.WriteFile("settings.ini", {'[', 's', 'o', 'u', 'n', 'd', 0, 0, 0xff, '\n', '=', '='});
    // The first click asks for more than the default 100 percent and must change nothing; the
    // second then steps down to 90. Had the first one counted, the result would be 100.
    const auto run = runner.Run(OpenSettings() + Click(3000, sound.Centre(307)) +
                                Click(3200, sound.Centre(306)) + At(3400, "quit"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const size_t said = run.errors.find("settings.ini is ignored");
    ASSERT_NE(said, std::string::npos) << run.errors;
    // The search resumes 20 characters on, still inside the 23-character message but past its own
    // "settings", so only a second mention is found.
    EXPECT_EQ(run.errors.find("settings", said + 20), std::string::npos) << "said once: " << run.errors;
    const std::string kept = ReadSettingsFile(runner);
    EXPECT_TRUE(Says(kept, "speed_percent = 90")) << kept;
    EXPECT_TRUE(Says(kept, "menu_volume = -1000")) << "the defaults, then the change: " << kept;
}

// "score.dat" with one record per score, names "P0", "P1", ...
std::vector<uint8_t> ScoreFile(const std::vector<int32_t>& scores) {
    // The layout is an 8-byte header, ending in the count, then 48 bytes per record: 44 of text
    // fields and the score. Fourteen scores make 8 + 14 * 48 = 680 bytes.
    std::vector<uint8_t> bytes{'B', 'P', 0, 0};
    // Writes the low byte first: 300 becomes 2C 01 00 00. The cast to unsigned keeps the shift
    // well defined for negative values.
    auto put32 = [&bytes](int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    put32(static_cast<int32_t>(scores.size()));
    for (size_t i = 0; i < scores.size(); ++i) {
        // The zero fill ends both texts. The name has the first 21 bytes, and the scene starts at
        // 21.
        std::vector<uint8_t> record(44, 0);
        const std::string name = "P" + std::to_string(i);
        std::copy(name.begin(), name.end(), record.begin());
        record[21] = 'S';
        bytes.insert(bytes.end(), record.begin(), record.end());
        put32(scores[i]);
    }
    return bytes;
}

TEST_F(FlowTest, ScoreTableShowsTheRecordedRows) {
    const ScreenLayout results(kScripts / "results.scr", title.Origin());
    ASSERT_TRUE(results.Has(303));
    const std::string script = At(2000, "char 32") + Click(2500, title.Centre(904)) +
                               At(2800, "shot page1.png") + Click(3000, results.Centre(303)) +
                               At(3300, "shot page2.png");
    const auto empty = runner.Run(script);
    ASSERT_EQ(empty.exitCode, 0) << empty.errors;
    // Read into memory now, because the second run writes "page1.png" again.
    const auto emptyPage = runner.ReadShot("page1.png");

    runner.WriteFile("score.dat", ScoreFile({100, 300, 200, 50, 40, 30, 20, 10, 9, 8, 7, 6, 5, 4}));
    const auto filled = runner.Run(script);
    ASSERT_EQ(filled.exitCode, 0) << filled.errors;
    const auto page1 = runner.ReadShot("page1.png");
    const auto page2 = runner.ReadShot("page2.png");
    // The rows lie between the column heads and the page buttons.
    const Rect rows{results.Origin().x, results.Origin().y + 79, results.Origin().x + 700,
                    results.Centre(303).y - 40};
    EXPECT_GT(CountDifferences(emptyPage, page1, rows), 500) << "no rows drawn";
    EXPECT_GT(CountDifferences(page1, page2, rows), 500) << "the next page shows the same rows";
}

TEST(Flow, MissingDiscIsAskedForAndCancelEnds) {
    // Declared before the runner, so the folder still exists while the program looks for its data
    // there.
    TempDir empty;
    FlowRunner runner(empty.Path().string());
    const auto run = runner.Run(At(5000, "shot never.png"));
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    // The text is expected in Russian because the run keeps the default environment.
    EXPECT_NE(run.errors.find("message box: Внимание: Вставьте диск с игрой"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(runner.ReadShot("never.png").IsOk());
}

TEST(Flow, BadScriptLineIsRefusedWithItsNumber) {
    FlowRunner runner(BW_DISC_DIR);
    // The first line is valid and the second has an unknown command, so ":2" shows that lines are
    // counted from one. Exit code 2 sets a refused script apart from the cancelled disc question,
    // which gives 1.
    const auto run = runner.Run(At(100, "shot a.png") + "at 200 jump 3 4\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(":2"), std::string::npos) << run.errors;
}

}  // namespace
