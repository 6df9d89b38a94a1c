/*
 * Runs the title window through its intro, menu and outro on a fake clock. Drawing advances the
 * movie, so a test sets the time, draws, and then looks at the frame number, the pixels and the
 * visible buttons. Keys and clicks enter through the recording root, which also collects the quit
 * and new game reports. Screens opened from the menu become children either of the title or of the
 * root, and the tests look for them in the matching place.
 */
#include <gtest/gtest.h>

#include "graphics/CursorSet.h"
#include "screens/AboutScreen.h"
#include "screens/CatalogueScreen.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGamesScreen.h"
#include "screens/ScreenDisc.h"
#include "screens/SoundSettings.h"
#include "screens/TitleScreen.h"
#include "ui/Button.h"

namespace {

constexpr int kEscape = 27;
constexpr int kMenu[] = {901, 902, 903, 904, 905, 906};

class TitleScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cursors.IsOk());
        disc.Context().SetCursors(&cursors);
        root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context());
    }
    // The context must drop its pointer to cursors here, because cursors is destroyed before the
    // disc that owns the context. Googletest calls this even when SetUp stopped at its assertion,
    // and resetting an empty root is harmless.
    void TearDown() override {
        root.reset();
        disc.Context().SetCursors(nullptr);
        disc.Context().Windows().ClearNotifications();
    }
    TitleScreen* Open(int mode) {
        title = new TitleScreen(root.get(), mode);
        return title;
    }
    // Moves the clock to an absolute offset from start, not a further step, and draws once. Tests
    // that depend on timing therefore set the clock to start before opening the title.
    void At(uint32_t ms) {
        disc.backend.now = start + ms;
        title->Draw();
    }
    bool MenuShown() const {
        for (int id : kMenu) {
            if (!title->FindChild(id)->IsVisible())
                return false;
        }
        return cursors.IsVisible();
    }
    // Not the opposite of MenuShown: with some buttons visible, or with buttons and cursor
    // disagreeing, both return false. That way a half switched menu fails either check.
    bool MenuHidden() const {
        for (int id : kMenu) {
            if (title->FindChild(id)->IsVisible())
                return false;
        }
        return !cursors.IsVisible();
    }
    int QuitReports() const {
        int count = 0;
        for (auto [code, value] : root->reports)
            count += code == TitleScreen::kQuitCode ? 1 : 0;
        return count;
    }
    Point MovieCentre() const { return Point{400, 300}; }

    ScreenDisc disc;
    // Built from disc.config, so it has to be declared after disc.
    CursorSet cursors{"cursors.xml", disc.config};
    std::unique_ptr<RecordingRoot> root;
    // Never deleted here: the title is a child of root, so the pointer is good only until root is
    // reset.
    TitleScreen* title = nullptr;
    uint32_t start = 5000;
};

TEST_F(TitleScreenTest, IntroOfTwentyFourFramesEndsAfterTwoSeconds) {
    disc.backend.now = start;
    Open(1);
    ASSERT_TRUE(title->HasMovie());
    EXPECT_TRUE(MenuHidden());
    const struct {
        uint32_t ms;
        int lastFrame;
    } steps[] = {{0, 0}, {80, 0}, {90, 1}, {1000, 12}, {1999, 23}};
    // 24 frames in 2000 ms is 12 a second, so the frame is ms * 12 / 1000 rounded down: 80 gives
    // 0.96, still frame 0, 90 gives 1.08, frame 1, and 1999 gives frame 23. At 2000 the movie is
    // over and the last frame number stays at 23.
    for (auto step : steps) {
        At(step.ms);
        EXPECT_EQ(title->LastFrame(), step.lastFrame) << step.ms;
        EXPECT_FALSE(title->IntroDone()) << step.ms;
    }
    At(2000);
    EXPECT_TRUE(title->IntroDone());
    EXPECT_EQ(title->LastFrame(), 23);
    EXPECT_TRUE(MenuShown());
}

TEST_F(TitleScreenTest, MovieIsDrawnCentredAndOnlyWhenTheFrameChanges) {
    disc.backend.now = start;
    Open(1);
    Surface& surface = disc.BackBuffer();
    surface.Fill(Rect{0, 0, 800, 600}, 0);
    At(0);
    // A 40x30 movie centred on 800x600 starts at (380, 285) and ends before (420, 315), so (419,
    // 314) is its last pixel.
    const uint16_t first = surface.PixelAt(380, 285);
    EXPECT_NE(first, 0);
    EXPECT_EQ(surface.PixelAt(379, 285), 0);
    EXPECT_EQ(surface.PixelAt(420, 315), 0);
    EXPECT_NE(surface.PixelAt(419, 314), 0);
    surface.Fill(Rect{0, 0, 800, 600}, 0);
    At(50);  // same frame: nothing drawn
    EXPECT_EQ(surface.PixelAt(400, 300), 0);
    // 500 ms is frame 6, whose colour differs from frame 0, so the movie is drawn again on the
    // wiped surface.
    At(500);
    EXPECT_NE(surface.PixelAt(400, 300), 0);
    EXPECT_NE(surface.PixelAt(400, 300), first);
}

TEST_F(TitleScreenTest, AKeySkipsTheIntro) {
    disc.backend.now = start;
    Open(1);
    At(500);
    EXPECT_TRUE(root->Char('a'));
    EXPECT_TRUE(title->IntroDone());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(root->chars.empty());
}

// The same key means three things in turn: it ends the intro, then opens the question, then
// answers it with no. The first press must not open the question as well.
TEST_F(TitleScreenTest, EscapeSkipsThenAsksTheExitQuestion) {
    disc.backend.now = start;
    Open(1);
    root->Char(kEscape);
    EXPECT_TRUE(title->IntroDone());
    EXPECT_EQ(dynamic_cast<QuestionDialog*>(title->LastChild()), nullptr);
    root->Char(kEscape);
    auto* question = dynamic_cast<QuestionDialog*>(title->LastChild());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Kind(), 1);
    root->Char(kEscape);  // answered no: the menu stays
    EXPECT_EQ(title->Mode(), 1);
    EXPECT_TRUE(question->IsClosing());
}

TEST_F(TitleScreenTest, MenuButtonsDoNothingDuringTheIntro) {
    disc.backend.now = start;
    Open(1);
    // The buttons are hidden during the intro and can't be clicked, so the report is sent by hand.
    title->Notify(Button::kDown, TitleScreen::kAboutButton, "");
    EXPECT_EQ(dynamic_cast<AboutScreen*>(title->LastChild()), nullptr);
}

TEST_F(TitleScreenTest, MenuOpensItsScreensAsChildren) {
    Open(2);
    title->EndIntro();
    root->Click(ScreenDisc::TitleButton(TitleScreen::kSoundButton));
    ASSERT_NE(dynamic_cast<SoundSettings*>(title->LastChild()), nullptr);
    EXPECT_FALSE(static_cast<Button*>(title->FindChild(901))->IsLatched());
    EXPECT_FALSE(title->IsEnabled());
    root->Char(kEscape);
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_TRUE(title->IsEnabled());
    // Button 906 is the last child the script made, so finding it last again shows that the
    // settings screen is gone.
    EXPECT_EQ(title->LastChild(), title->FindChild(906));
}

TEST_F(TitleScreenTest, LoadAndNewGameOpenSiblingsOfTheTitle) {
    // The catalogue is written before the menu is used, as the new game screen reads its entries
    // from it.
    disc.WriteScrFile("scene/Scenes.xml", ScreenDisc::Catalogue({"icon.bmp"}));
    Open(2);
    title->EndIntro();
    root->Click(ScreenDisc::TitleButton(TitleScreen::kLoadButton));
    auto* list = dynamic_cast<SavedGamesScreen*>(root->LastChild());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->SaveMode());
    EXPECT_FALSE(title->IsEnabled());
    EXPECT_FALSE(static_cast<Button*>(title->FindChild(TitleScreen::kLoadButton))->IsLatched());
    root->Char(27);  // the list cancels; the key goes on to the title, which asks to leave
    EXPECT_TRUE(title->IsEnabled());
    EXPECT_NE(dynamic_cast<QuestionDialog*>(title->LastChild()), nullptr);
    root->Char(27);
    // Two windows are closing by now, the saved games list and the question, and each needs its
    // own delivery before the menu is clicked again.
    disc.Context().Windows().DeliverOneNotification();
    disc.Context().Windows().DeliverOneNotification();

    root->Click(ScreenDisc::TitleButton(TitleScreen::kNewGameButton));
    auto* scenes = dynamic_cast<CatalogueScreen*>(root->LastChild());
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->Entries().size(), 1u);
    EXPECT_FALSE(scenes->FindChild(CatalogueScreen::kMirrorButton)->IsVisible());
    const Point cell = CatalogueScreen::CellCorner(0);
    // Ten pixels in from the corner is inside the first cell. The click selects the item and Enter
    // confirms it, which sends the root the item's file name.
    root->Click(Point{cell.x + 10, cell.y + 10});
    root->Char(13);
    ASSERT_FALSE(root->reports.empty());
    EXPECT_EQ(root->reports.back(), std::make_pair(1, 0));
    EXPECT_EQ(root->texts.back(), "item0.xml");
}

TEST_F(TitleScreenTest, YesToTheExitQuestionPlaysTheOutroThenQuits) {
    disc.backend.now = start;
    Open(2);
    title->EndIntro();
    // White first, so that the black pixel proves the outro cleared the screen; (5, 5) lies well
    // outside the movie's rectangle.
    disc.BackBuffer().Fill(Rect{0, 0, 800, 600}, 0x00FFFFFF);
    title->Notify(QuestionDialog::kYesCode, 1, "");
    EXPECT_EQ(title->Mode(), 3);
    EXPECT_EQ(disc.BackBuffer().PixelAt(5, 5), 0);  // black
    EXPECT_TRUE(MenuHidden());
    // The outro is timed from the answer, not from its first draw: this is the first draw after
    // it, and the end still comes at 2000.
    At(1000);
    EXPECT_EQ(QuitReports(), 0);
    At(2000);
    At(2016);
    EXPECT_EQ(QuitReports(), 2);  // every draw after the end asks again
}

TEST_F(TitleScreenTest, AKeyEndsTheOutro) {
    Open(2);
    title->EndIntro();
    // In mode 2 the exit button starts the outro at once, without the question. The key then
    // reports the quit itself, with no draw needed.
    root->Click(ScreenDisc::TitleButton(TitleScreen::kExitButton));
    EXPECT_EQ(title->Mode(), 3);
    root->Char('q');
    EXPECT_EQ(QuitReports(), 1);
}

}  // namespace
