#include <gtest/gtest.h>

#include "flows/FlowRunner.h"

// The title's help page and F1, the window's close request, the controller in menus, and the English
// pictures, on the built disc.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr Rect kWholeScreen{0, 0, 800, 600};
constexpr int kHelpButton = 907;
constexpr int kSoundButton = 901;

// Times count from the end of the start-up pause, when the intro is showing.
constexpr int kStarted = 1500;

std::string At(int ms, const std::string& command) {
    return "at " + std::to_string(kStarted + ms) + " " + command + "\n";
}

std::string Click(int ms, Point p) {
    return At(ms, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// Differences outside the pointer's corner and the given spot, where the drawn cursor may be.
int DifferencesAwayFrom(const FlowRunner::Shot& a, const FlowRunner::Shot& b, Point spot) {
    const Rect corner{0, 0, 40, 40};
    const Rect around{spot.x - 40, spot.y - 40, spot.x + 40, spot.y + 40};
    return CountDifferences(a, b, kWholeScreen) - CountDifferences(a, b, corner) -
           CountDifferences(a, b, around);
}

class DesktopFlowTest : public ::testing::Test {
  protected:
    FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout help{kScripts / "help.scr"};
};

TEST_F(DesktopFlowTest, HelpOpensFromTheTitleAndWithF1AndClosesAgain) {
    ASSERT_TRUE(title.Has(kHelpButton) && help.Has(305));
    std::string script = At(200, "char 27") + At(800, "shot menu.png");
    script += Click(1000, title.Centre(kHelpButton)) + At(1400, "shot help.png");
    script += At(1600, "char 27") + At(2000, "shot closed.png");
    script += At(2200, "key f1 down") + At(2300, "key f1 up") + At(2700, "shot f1.png");
    script += Click(3000, help.Centre(305)) + At(3400, "shot closed_by_button.png");
    const auto run = runner.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto menu = runner.ReadShot("menu.png");
    const auto page = runner.ReadShot("help.png");
    const Point button = title.Centre(kHelpButton);
    EXPECT_GT(DifferencesAwayFrom(menu, page, button), 800 * 600 / 2)
        << "the help page does not cover the menu";
    EXPECT_LT(DifferencesAwayFrom(menu, runner.ReadShot("closed.png"), button), 200) << "Escape left it open";
    EXPECT_LT(DifferencesAwayFrom(page, runner.ReadShot("f1.png"), button), 200) << "F1 shows another page";
    EXPECT_LT(DifferencesAwayFrom(menu, runner.ReadShot("closed_by_button.png"), help.Centre(305)), 200)
        << "its Close button left it open";
}

// Close at the menu asks the exit question; no keeps the menu, and a second close answered yes plays the
// outro, whose end (a key) ends the program.
TEST_F(DesktopFlowTest, CloseRequestAsksBeforeTheGameEnds) {
    std::string script = At(200, "char 27") + At(800, "shot menu.png");
    script += At(1000, "close") + At(1400, "shot question.png");
    script += At(1600, "char 27") + At(2000, "shot kept.png");
    script += At(2200, "close") + At(2600, "char 13") + At(3200, "char 32");
    script += At(60000, "shot never.png");
    const auto run = runner.Run(script, "--max-ticks 20000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto menu = runner.ReadShot("menu.png");
    EXPECT_GT(CountDifferences(menu, runner.ReadShot("question.png"), kWholeScreen), 20000) << "no question";
    EXPECT_LT(CountDifferences(menu, runner.ReadShot("kept.png"), Rect{40, 40, 800, 600}), 200);
    EXPECT_FALSE(runner.ReadShot("never.png").IsOk()) << "the program did not end";
}

// The D-pad moves the focus (the pointer) between the menu's buttons and A presses the one it is on: the
// same sound settings as a click on their button.
TEST_F(DesktopFlowTest, ControllerPressesAMenuButton) {
    ASSERT_TRUE(title.Has(kSoundButton));
    // The first step takes the first button (new game, top left); right goes to sound beside it.
    std::string pad = At(200, "char 27") + At(800, "pad dpdown down") + At(900, "pad dpdown up");
    pad += At(1000, "pad dpright down") + At(1100, "pad dpright up") + At(1300, "shot focus.png");
    pad += At(1500, "pad a down") + At(1600, "pad a up") + At(2200, "shot opened.png");
    ASSERT_EQ(runner.Run(pad).exitCode, 0);
    FlowRunner mouse(BW_DISC_DIR);
    ASSERT_EQ(
        mouse.Run(At(200, "char 27") + Click(1500, title.Centre(kSoundButton)) + At(2200, "shot opened.png"))
            .exitCode,
        0);
    const Point sound = title.Centre(kSoundButton);
    const auto opened = runner.ReadShot("opened.png");
    EXPECT_GT(CountDifferences(runner.ReadShot("focus.png"), opened, kWholeScreen), 20000)
        << "A pressed nothing";
    EXPECT_EQ(CountDifferences(mouse.ReadShot("opened.png"), opened, kWholeScreen), 0)
        << "the controller opened something else than the sound button";
    (void)sound;
}

// In English every screen with painted words shows other pictures than in Russian.
TEST_F(DesktopFlowTest, EnglishPaintsOtherWordsOnEveryScreen) {
    const ScreenLayout about(kScripts / "about.scr", title.Origin());
    std::string script = At(200, "char 27") + At(800, "shot title.png");
    script += Click(1000, title.Centre(905)) + At(1400, "shot about.png") + At(1500, "char 27");
    script += Click(1800, title.Centre(901)) + At(2200, "shot sound.png") + At(2300, "char 27");
    script += Click(2600, title.Centre(904)) + At(3000, "shot results.png") + At(3100, "char 27");
    script += Click(3400, title.Centre(kHelpButton)) + At(3800, "shot help.png") + At(3900, "char 27");
    script += At(4200, "char 27") + At(4600, "shot exit.png") + At(4700, "char 27");
    script += Click(5000, title.Centre(903)) + At(5600, "shot catalogue.png");
    FlowRunner english(BW_DISC_DIR);
    ASSERT_EQ(runner.Run(script, "--lang ru").exitCode, 0);
    const auto run = english.Run(script, "--lang en");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* shot :
         {"title.png", "about.png", "sound.png", "results.png", "help.png", "exit.png", "catalogue.png"}) {
        SCOPED_TRACE(shot);
        const auto ru = runner.ReadShot(shot);
        const auto en = english.ReadShot(shot);
        ASSERT_TRUE(ru.IsOk() && en.IsOk());
        EXPECT_GT(CountDifferences(ru, en, kWholeScreen), 500) << "the same words in both languages";
    }
}

// The system's locale chooses the language when --lang does not: English for en_*, Russian otherwise.
TEST_F(DesktopFlowTest, LocaleChoosesTheLanguage) {
    const std::string script = At(200, "char 27") + At(800, "shot title.png");
    FlowRunner russian(BW_DISC_DIR);
    FlowRunner english(BW_DISC_DIR);
    FlowRunner german(BW_DISC_DIR);
    ASSERT_EQ(runner.Run(script, "--lang en").exitCode, 0);
    ASSERT_EQ(russian.Run(script, "--lang ru").exitCode, 0);
    ASSERT_EQ(english.Run(script, "", "LANG=en_GB.UTF-8").exitCode, 0);
    ASSERT_EQ(german.Run(script, "", "LANG=de_DE.UTF-8").exitCode, 0);
    EXPECT_EQ(CountDifferences(runner.ReadShot("title.png"), english.ReadShot("title.png"), kWholeScreen), 0);
    EXPECT_EQ(CountDifferences(russian.ReadShot("title.png"), german.ReadShot("title.png"), kWholeScreen), 0);
}

}  // namespace
