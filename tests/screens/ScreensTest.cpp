#include <gtest/gtest.h>

#include "graphics/CursorSet.h"
#include "screens/AboutScreen.h"
#include "screens/QuestionDialog.h"
#include "screens/ScoreTableScreen.h"
#include "screens/ScreenDisc.h"
#include "screens/SoundSettings.h"
#include "ui/Button.h"

namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override { root = std::make_unique<RecordingRoot>(&disc.BackBuffer()); }
    void TearDown() override {
        root.reset();
        DDWindow::ClearNotifications();
    }
    Button* ButtonOf(DDWindow* screen, int id) { return static_cast<Button*>(screen->FindChild(id)); }

    ScreenDisc disc;
    std::unique_ptr<RecordingRoot> root;
};

// Sound settings

TEST(SoundSettingsBars, WidthFollowsTheVolume) {
    const std::pair<int, int> cases[] = {{-1000, 396}, {-950, 400}, {0, 495},  {-5000, 0},
                                         {-2500, 247}, {100, 495},  {-9000, 0}};
    for (auto [volume, width] : cases)
        EXPECT_EQ(SoundSettings::BarWidth(volume), width) << volume;
}

TEST_F(ScreensTest, VolumeButtonsStepAndClamp) {
    auto* screen = new SoundSettings(root.get());
    struct Case {
        int button;
        int start;
        int expected;
    };
    const Case cases[] = {{301, -1000, -950},  {301, 0, 0},   {302, -1000, -1050},
                          {302, -5000, -5000}, {303, -30, 0}, {304, -4980, -5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool first = c.button <= 302;
        first ? disc.config->SetVolume1(c.start) : disc.config->SetVolume2(c.start);
        screen->Notify(Button::kDown, c.button, "");
        EXPECT_EQ(first ? disc.config->Volume1() : disc.config->Volume2(), c.expected);
    }
}

TEST_F(ScreensTest, SoundBarIsDrawnToItsWidth) {
    auto* screen = new SoundSettings(root.get());
    disc.config->SetVolume1(-1000);
    disc.config->SetVolume2(-5000);
    screen->Draw();
    const uint16_t bar = UiEnvironment::Pixel(ScreenDisc::kBarColour);
    Surface& surface = disc.BackBuffer();
    EXPECT_EQ(surface.PixelAt(110, 82), bar);
    EXPECT_EQ(surface.PixelAt(110 + 395, 107), bar);
    EXPECT_NE(surface.PixelAt(110 + 396, 90), bar);
    EXPECT_NE(surface.PixelAt(110, 108), bar);
    EXPECT_NE(surface.PixelAt(110, 200), bar);  // the second volume is at its minimum: no bar
    screen->Notify(Button::kDown, 301, "");
    screen->Draw();
    EXPECT_EQ(surface.PixelAt(110 + 399, 90), bar);
}

TEST_F(ScreensTest, SettingsDisableTheParentUntilEscape) {
    auto* screen = new SoundSettings(root.get());
    EXPECT_FALSE(root->IsEnabled());
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(root->Char('x'));  // swallowed
    EXPECT_TRUE(root->chars.empty());
    EXPECT_TRUE(root->Char(kEscape));
    EXPECT_TRUE(root->IsEnabled());
    EXPECT_TRUE(screen->IsClosing());
    DDWindow::DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

TEST_F(ScreensTest, AboutScreenClosesOnEscapeOrItsButton) {
    for (bool byButton : {false, true}) {
        auto* screen = new AboutScreen(root.get());
        EXPECT_FALSE(root->IsEnabled());
        if (byButton)
            root->Click(Point{20, 20});
        else
            root->Char(kEscape);
        EXPECT_TRUE(root->IsEnabled());
        EXPECT_TRUE(screen->IsClosing());
        EXPECT_TRUE(root->chars.empty());
        DDWindow::DeliverOneNotification();
    }
}

// Score table

TEST_F(ScreensTest, ScoreTablePagesByTenAndShowsEleven) {
    disc.WriteScoreFile(25);
    auto* screen = new ScoreTableScreen(root.get(), "results.scr");
    ASSERT_EQ(screen->Entries().size(), 25u);
    EXPECT_FALSE(root->IsEnabled());
    const int expectedTops[] = {10, 20, 20};
    for (int top : expectedTops) {
        screen->Notify(Button::kDown, ScoreTableScreen::kNextPage, "");
        EXPECT_EQ(screen->TopIndex(), top);
    }
    EXPECT_FALSE(ButtonOf(screen, ScoreTableScreen::kNextPage)->IsActive());
    EXPECT_TRUE(ButtonOf(screen, ScoreTableScreen::kPreviousPage)->IsActive());
    const int backTops[] = {10, 0, 0};
    for (int top : backTops) {
        screen->Notify(Button::kDown, ScoreTableScreen::kPreviousPage, "");
        EXPECT_EQ(screen->TopIndex(), top);
    }
    EXPECT_FALSE(ButtonOf(screen, ScoreTableScreen::kPreviousPage)->IsActive());
    EXPECT_TRUE(ButtonOf(screen, ScoreTableScreen::kNextPage)->IsActive());
}

TEST_F(ScreensTest, FiveEntriesHaveOnePage) {
    disc.WriteScoreFile(5);
    auto* screen = new ScoreTableScreen(root.get(), "results.scr");
    EXPECT_TRUE(ButtonOf(screen, ScoreTableScreen::kNextPage)->IsActive());  // as the script made it
    screen->Notify(Button::kDown, ScoreTableScreen::kNextPage, "");
    EXPECT_EQ(screen->TopIndex(), 0);
    EXPECT_FALSE(ButtonOf(screen, ScoreTableScreen::kNextPage)->IsActive());
    EXPECT_FALSE(ButtonOf(screen, ScoreTableScreen::kNextPage)->IsLatched());
}

TEST_F(ScreensTest, ScoreTableClosesAndReenablesItsParent) {
    for (int id : {ScoreTableScreen::kCloseButton, ScoreTableScreen::kCloseButton2}) {
        auto* screen = new ScoreTableScreen(root.get(), "results.scr");
        EXPECT_TRUE(screen->Entries().empty());  // no score.dat
        screen->Notify(Button::kDown, id, "");
        EXPECT_TRUE(root->IsEnabled());
        EXPECT_TRUE(screen->IsClosing());
        DDWindow::DeliverOneNotification();
    }
}

// Question dialog

TEST_F(ScreensTest, ClickingYesAnswersOnceAndCloses) {
    auto* dialog = new QuestionDialog(root.get(), "quest.scr", 7);
    root->Click(ScreenDisc::DialogButton(3000));
    EXPECT_EQ(root->reports, (std::vector<std::pair<int, int>>{{5, 7}}));
    EXPECT_TRUE(dialog->IsClosing());
    DDWindow::DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

TEST_F(ScreensTest, KeysAnswerTheQuestion) {
    struct Case {
        int key;
        std::vector<std::pair<int, int>> reports;
        bool closes;
        bool fallsThrough;
    };
    const Case cases[] = {
        {kEnter, {{5, 3}, {5, 3}}, true, false},
        {kEscape, {{4, 3}}, true, false},
        {'y', {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        root->reports.clear();
        root->chars.clear();
        auto* dialog = new QuestionDialog(root.get(), "quest.scr", 3);
        root->Char(c.key);
        EXPECT_EQ(root->reports, c.reports);
        EXPECT_EQ(dialog->IsClosing(), c.closes);
        EXPECT_EQ(root->chars.size(), c.fallsThrough ? 1u : 0u);
        delete dialog;
        DDWindow::ClearNotifications();
    }
}

TEST_F(ScreensTest, YesWithoutClosingTogglesWithItsButton) {
    auto* dialog = new QuestionDialog(root.get(), "quest.scr", 11);
    for (int i = 0; i < 3; ++i)
        root->Click(ScreenDisc::DialogButton(3002));
    EXPECT_EQ(root->reports, (std::vector<std::pair<int, int>>{{5, 11}, {5, 11}}));
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(ScreensTest, DialogShowsTheCursor) {
    CursorSet cursors("cursors.xml");
    ASSERT_TRUE(cursors.IsOk());
    TheCursorSet = &cursors;
    cursors.SetVisible(false);
    new QuestionDialog(root.get(), "quest.scr", 0);
    EXPECT_TRUE(cursors.IsVisible());
    TheCursorSet = nullptr;
}

}  // namespace
