/*
 * Checks the sound settings, about, score table and question windows by feeding them mouse,
 * character and button events, then reading back the configuration, the drawn pixels and what
 * reached the root. The fixture supplies a disc and a recording root, and a test hangs a screen on
 * that root with a bare new. Events sent through the root go through window dispatch, while a
 * direct Notify call delivers a button's report without any click. A closing screen is first only
 * marked as closing; delivering one queued notification then takes it out of the root's children.
 */
#include <gtest/gtest.h>

#include "graphics/CursorSet.h"
#include "resources/Settings.h"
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
    void SetUp() override { root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context()); }
    // The windows go first and the queue is emptied afterwards, so anything still posted for them,
    // or posted while they are destroyed, is dropped too.
    void TearDown() override {
        root.reset();
        disc.Context().Windows().ClearNotifications();
    }
    // The cast is unchecked, so id must belong to a child that really is a Button.
    Button* ButtonOf(DDWindow* screen, int id) { return static_cast<Button*>(screen->FindChild(id)); }

    // Declared before root because root draws on this disc's back buffer and uses its context.
    // Members are destroyed in reverse order, so the disc outlives the window.
    ScreenDisc disc;
    std::unique_ptr<RecordingRoot> root;
};

// Sound settings

TEST(SoundSettingsBars, WidthFollowsTheVolume) {
    // Volumes run from -5000 (silent) to 0 (full) over a bar of 495 pixels: width = (volume +
    // 5000) * 495 / 5000, rounded down. So -950 gives 4050 * 495 / 5000 = 400.95, hence 400.
    // Values outside the range are clamped, as 100 and -9000 show.
    const std::pair<int, int> cases[] = {{-1000, 396}, {-950, 400}, {0, 495},  {-5000, 0},
                                         {-2500, 247}, {100, 495},  {-9000, 0}};
    for (auto [volume, width] : cases)
        EXPECT_EQ(SoundSettings::BarWidth(volume), width) << volume;
}

TEST_F(ScreensTest, VolumeButtonsStepATenthAndClamp) {
    auto* screen = new SoundSettings(root.get());
    struct Case {
        int button;
        int start;
        int expected;
    };
    // One step is 500, a tenth of the 5000 range. Buttons 301 and 302 raise and lower the first
    // volume, 303 and 304 the second. Steps that would leave the range stop at its end: -30 + 500
    // becomes 0, and -4980 - 500 becomes -5000.
    const Case cases[] = {{301, -1000, -500},  {301, 0, 0},   {302, -1000, -1500},
                          {302, -5000, -5000}, {303, -30, 0}, {304, -4980, -5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool first = c.button <= 302;
        first ? disc.config->SetVolume1(c.start) : disc.config->SetVolume2(c.start);
        screen->Notify(Button::kDown, c.button, "");
        EXPECT_EQ(first ? disc.config->Volume1() : disc.config->Volume2(), c.expected);
    }
}

TEST(SoundSettingsBars, ClickColumnGivesTheVolume) {
    // The inverse of the bar width, with the bar starting at column 110. The results fit rounding
    // to the nearest 50: column 160 is 50 pixels in, 50 * 5000 / 495 = 505, so -4495 becomes
    // -4500. Because of that rounding the columns next to the ends, 111 and 604, already give the
    // extreme values.
    const std::pair<int, int> cases[] = {{110, -5000}, {0, -5000},   {605, 0},     {700, 0},
                                         {357, -2500}, {111, -5000}, {160, -4500}, {604, 0}};
    for (auto [x, volume] : cases)
        EXPECT_EQ(SoundSettings::VolumeAt(x), volume) << x;
}

constexpr auto kMouseMove = platform::EventKind::MouseMove;
constexpr auto kMouseDown = platform::EventKind::MouseDown;
constexpr auto kMouseUp = platform::EventKind::MouseUp;

// The first bar is hit at row 90 and the second at row 200. Both volumes start equal, so a click
// that reached the wrong bar would show up in the other value.
TEST_F(ScreensTest, ClickOrDragOnABarSetsItsVolume) {
    new SoundSettings(root.get());
    disc.config->SetVolume1(-1000);
    disc.config->SetVolume2(-1000);
    root->Click(Point{357, 90});
    EXPECT_EQ(disc.config->Volume1(), -2500);
    EXPECT_EQ(disc.config->Volume2(), -1000);

    root->DispatchInput(platform::MouseEvent(kMouseDown, Point{110, 200}));
    EXPECT_EQ(disc.config->Volume2(), -5000);
    // Column 500 is 390 pixels in: 390 * 5000 / 495 - 5000 is about -1061, which rounds to -1050.
    // Row 240 lies off the bar, so only a drag that is still held can explain the change.
    root->DispatchInput(platform::MouseEvent(kMouseMove, Point{500, 240}));
    EXPECT_EQ(disc.config->Volume2(), -1050) << "the drag goes on below the bar";
    root->DispatchInput(platform::MouseEvent(kMouseUp, Point{650, 240}));
    EXPECT_EQ(disc.config->Volume2(), 0) << "past the end is full volume";
    root->DispatchInput(platform::MouseEvent(kMouseMove, Point{200, 240}));
    EXPECT_EQ(disc.config->Volume2(), 0) << "released: moving changes nothing";
    EXPECT_EQ(disc.config->Volume1(), -2500);

    // Dragged onto a button, the drag ends: coming back without the button held changes nothing.
    root->DispatchInput(platform::MouseEvent(kMouseDown, Point{357, 200}));
    root->DispatchInput(platform::MouseEvent(kMouseMove, Point{357, 210}));
    root->DispatchInput(platform::MouseEvent(kMouseMove, ScreenDisc::ScreenButton(301)));
    // Column 150 would give -4600 if the drag were still alive, so the unchanged -2500 proves that
    // passing over the button ended it.
    root->DispatchInput(platform::MouseEvent(kMouseMove, Point{150, 210}));
    EXPECT_EQ(disc.config->Volume2(), -2500);
}

// Repeats are produced by Draw comparing the clock with the time of the press, so the test moves
// the fake clock by hand and draws after each move. Without the draw no repeat would happen,
// however far the clock went.
TEST_F(ScreensTest, HeldStepButtonRepeatsUntilReleased) {
    const std::string path = disc.dir.File("settings.ini");
    disc.config->KeepSettingsIn(path);
    auto* screen = new SoundSettings(root.get());
    disc.config->SetVolume1(-5000);
    const Point plus = ScreenDisc::ScreenButton(301);
    root->Click(plus);
    EXPECT_EQ(disc.config->Volume1(), -4500) << "a click is one step";

    disc.backend.now = 10000;
    root->DispatchInput(platform::MouseEvent(kMouseDown, plus));
    screen->Draw();
    EXPECT_EQ(disc.config->Volume1(), -4000) << "the press steps at once";
    disc.backend.now += SoundSettings::kRepeatDelayMs - 1;
    screen->Draw();
    EXPECT_EQ(disc.config->Volume1(), -4000) << "no repeat before the delay";
    for (int i = 0; i < 3; ++i) {
        // The first pass adds the one millisecond missing from the initial delay, and the other
        // two add a full repeat interval each. That makes three steps of 500, from -4000 to -2500.
        disc.backend.now += i == 0 ? 1 : SoundSettings::kRepeatEveryMs;
        screen->Draw();
    }
    EXPECT_EQ(disc.config->Volume1(), -2500);
    root->DispatchInput(platform::MouseEvent(kMouseUp, plus));
    screen->Draw();
    EXPECT_EQ(disc.config->Volume1(), -2500) << "the release adds nothing";
    EXPECT_EQ(LoadSettings(path).volume1, -2500) << "kept when let go";
    disc.backend.now += 1000;
    screen->Draw();
    EXPECT_EQ(disc.config->Volume1(), -2500);
    root->Click(plus);
    EXPECT_EQ(disc.config->Volume1(), -2000) << "the next click steps again";
}

// The speed stays between 50 and 100 percent: raising it at 100 and lowering it at 50 both change
// nothing, which is why 50 appears twice in the expected list.
TEST_F(ScreensTest, AssistSpeedStepsInTensAndStonesPickIt) {
    auto* screen = new SoundSettings(root.get());
    EXPECT_EQ(disc.config->CurrentSettings().speedPercent, 100) << "off by default";
    EXPECT_FALSE(disc.config->CurrentSettings().noDamage);
    root->Click(ScreenDisc::ScreenButton(SoundSettings::kSpeedUp));
    EXPECT_EQ(disc.config->CurrentSettings().speedPercent, 100);
    for (int expected : {90, 80, 70, 60, 50, 50}) {
        root->Click(ScreenDisc::ScreenButton(SoundSettings::kSpeedDown));
        EXPECT_EQ(disc.config->CurrentSettings().speedPercent, expected);
    }
    root->Click(SoundSettings::StoneCentre(70));
    EXPECT_EQ(disc.config->CurrentSettings().speedPercent, 70);

    screen->Draw();
    const uint16_t lit = UiEnvironment::Pixel(ScreenDisc::kStoneColour);
    Surface& surface = disc.BackBuffer();
    for (int percent = 50; percent <= 100; percent += 10) {
        const Point c = SoundSettings::StoneCentre(percent);
        // The stones light up like a gauge, from 50 up to the current value. At 70 the stones for
        // 50, 60 and 70 are lit, and those for 80, 90 and 100 are not.
        EXPECT_EQ(surface.PixelAt(c.x, c.y) == lit, percent <= 70) << percent;
    }
}

TEST_F(ScreensTest, NoDamageFlipsByItsBoxOrItsLabel) {
    auto* screen = new SoundSettings(root.get());
    const uint16_t tick = UiEnvironment::Pixel(ScreenDisc::kCheckColour);
    const Point inTheBox{140, 430};
    Surface& surface = disc.BackBuffer();
    const Point box{154, 442};
    const Point label{400, 442};
    for (const bool expected : {true, false, true, false}) {
        // Turning the option on goes through the box and turning it off through the label, so both
        // click areas are tried twice.
        root->Click(expected ? box : label);
        EXPECT_EQ(disc.config->CurrentSettings().noDamage, expected);
        // The surface is wiped before drawing, so a tick left over from the previous pass cannot
        // be mistaken for a new one.
        surface.Fill(Rect{0, 0, 800, 600}, 0);
        screen->Draw();
        EXPECT_EQ(surface.PixelAt(inTheBox.x, inTheBox.y) == tick, expected);
    }
    root->Click(Point{600, 442});
    EXPECT_FALSE(disc.config->CurrentSettings().noDamage) << "beside the row";
}

// The file is read again right after each click, with the screen still open, so a screen that
// saved only on closing would fail here.
TEST_F(ScreensTest, EveryChangeIsKeptInTheSettingsFile) {
    const std::string path = disc.dir.File("settings.ini");
    disc.config->KeepSettingsIn(path);
    new SoundSettings(root.get());
    root->Click(ScreenDisc::ScreenButton(SoundSettings::kSpeedDown));
    EXPECT_EQ(LoadSettings(path).speedPercent, 90);
    root->Click(Point{154, 442});
    EXPECT_TRUE(LoadSettings(path).noDamage);
    root->Click(ScreenDisc::ScreenButton(SoundSettings::kVolume2Down));
    // The second volume has not been set here, so this also pins its default: -1200 less one step
    // of 500 is -1700.
    EXPECT_EQ(LoadSettings(path).volume2, -1700);
    root->Click(Point{605, 90});
    EXPECT_EQ(LoadSettings(path), disc.config->CurrentSettings());
    EXPECT_EQ(LoadSettings(path).volume1, 0);
}

// At -1000 the bar is 396 pixels wide, so columns 110 to 505 are filled and 506 is not; its rows
// are 82 to 107. One step up to -500 gives 4500 * 495 / 5000 = 445.5, rounded down to 445, which
// makes 554 the last filled column.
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
    EXPECT_EQ(surface.PixelAt(110 + 444, 90), bar);
    EXPECT_NE(surface.PixelAt(110 + 445, 90), bar);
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
    // Removal from the root waits for this delivery, so the screen pointer is read before it and
    // not after.
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

// Both ways of closing run against the same root. The delivery at the end of a pass removes the
// old screen before the next one is opened.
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
        disc.Context().Windows().DeliverOneNotification();
    }
}

// Score table

TEST_F(ScreensTest, ScoreTablePagesByTenAndShowsEleven) {
    disc.WriteScoreFile(25);
    auto* screen = new ScoreTableScreen(root.get(), "results.scr");
    ASSERT_EQ(screen->Entries().size(), 25u);
    EXPECT_FALSE(root->IsEnabled());
    // Calling Notify directly gets the third request through whatever state the button is in. With
    // 25 entries the top moves 0, 10, 20 and then stays, since a top of 30 would lie past the last
    // entry.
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

// The paging buttons are not adjusted when the screen opens; the first paging request does it.
// That request must leave the top at 0, switch the button off and also release its latch.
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
        disc.Context().Windows().DeliverOneNotification();
    }
}

// Question dialog

TEST_F(ScreensTest, ClickingYesAnswersOnceAndCloses) {
    auto* dialog = new QuestionDialog(root.get(), "quest.scr", 7);
    root->Click(ScreenDisc::DialogButton(3000));
    // A report is the answer's code followed by the number the dialog was created with: 5 is yes
    // and 4 is no.
    EXPECT_EQ(root->reports, (std::vector<std::pair<int, int>>{{5, 7}}));
    EXPECT_TRUE(dialog->IsClosing());
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

TEST_F(ScreensTest, KeysAnswerTheQuestion) {
    struct Case {
        int key;
        std::vector<std::pair<int, int>> reports;
        bool closes;
        bool fallsThrough;
    };
    // Enter reports yes twice, and the expected list keeps that duplicate, so whoever receives the
    // answer has to tolerate a repeat. A key the dialog doesn't use leaves it open and goes on to
    // the root.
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
        // The 'y' case leaves its dialog open, so each pass deletes the dialog itself rather than
        // waiting for a delivery. Clearing the queue then keeps a close posted in this pass out of
        // the next one.
        delete dialog;
        disc.Context().Windows().ClearNotifications();
    }
}

// Button 3002 stays latched after a click, so the clicks alternate between pressing and releasing
// it. Three clicks therefore give two reports, for the first and the third.
TEST_F(ScreensTest, YesWithoutClosingTogglesWithItsButton) {
    auto* dialog = new QuestionDialog(root.get(), "quest.scr", 11);
    for (int i = 0; i < 3; ++i)
        root->Click(ScreenDisc::DialogButton(3002));
    EXPECT_EQ(root->reports, (std::vector<std::pair<int, int>>{{5, 11}, {5, 11}}));
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(ScreensTest, DialogShowsTheCursor) {
    CursorSet cursors("cursors.xml", disc.config);
    ASSERT_TRUE(cursors.IsOk());
    disc.Context().SetCursors(&cursors);
    cursors.SetVisible(false);
    new QuestionDialog(root.get(), "quest.scr", 0);
    EXPECT_TRUE(cursors.IsVisible());
    // cursors is local to this test while the context lives on in the fixture, so the pointer is
    // taken back before it would dangle.
    disc.Context().SetCursors(nullptr);
}

}  // namespace
