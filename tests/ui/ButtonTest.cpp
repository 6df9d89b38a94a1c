/*
 * Sends mouse events into a root window and checks how buttons made by a script latch, change the
 * cursor, report to their screen and draw. A press and a release on the same button complete a
 * click; the button then tells its screen, whose handler may release or even delete it. Test
 * screens record what they receive, which also shows when an event got past a button to the screen
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "ui/Button.h"
#include "ui/ScriptWindow.h"

namespace {

constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGrey = 0x00808080;

// Three 10x10 images side by side: up red (0), down green (10), hover white (20); the top-left pixel of each
// is pure blue.
LibEntry ButtonPicture() {
    // Index 0 marks the corner of each image; elsewhere x / 10 picks the image, so x 25 gives 1 +
    // 2 = 3, white.
    return LibEntry{"button.bmp", MakeBmp(30, 10, {kBlue, kRed, kGreen, kWhite}, [](int x, int y) {
                        if (x % 10 == 0 && y == 0)
                            return 0;
                        return 1 + x / 10;
                    })};
}

LibEntry CursorPicture(const std::string& name) {
    return LibEntry{name, MakeBmp(2, 2, {kBlue, kWhite}, [](int, int) { return 1; })};
}

// Records the button reports; optionally releases the button at once, as the push-button screens do.
class Screen : public ScriptWindow {
  public:
    Screen(DDWindow* parent, bool releaseOnDown)
        : ScriptWindow("buttons.scr", parent), release_(releaseOnDown) {}
    // The base version is not called, so script events for buttons don't run here. The report is
    // stored before the button is released, and the release happens while the button is still
    // inside its own report.
    void Notify(int code, int value, std::string) override {
        reports.push_back({code, value});
        if (release_ && code == Button::kDown)
            ReleaseButton(value);
    }
    // These counters rise only when the mouse event reaches the screen itself.
    bool OnMouseDown(Point) override {
        ++downs;
        return true;
    }
    bool OnMouseUp(Point) override {
        ++ups;
        return true;
    }
    std::vector<std::pair<int, int>> reports;
    int downs = 0;
    int ups = 0;

  private:
    bool release_;
};

class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() : env({ButtonPicture(), CursorPicture("arrow.bmp"), CursorPicture("take.bmp")}) {
        env.WriteScrFile(
            "cursors.xml",
            "<boot><cursor type=\"arrow\" dib=\"arrow.bmp\"/><cursor type=\"take\" dib=\"take.bmp\"/>"
            "</boot>");
        // The screen starts at (100,100), so button 51 covers 110 to 119 both ways and button 52
        // covers 150 to 159 across. Button 52 has -1 as the x of its hover image, meaning it has
        // none.
        env.WriteScrFile("buttons.scr",
                         "IFINIT()\nINIT(100,100,400,300)\nLOADBMP(\"button.bmp\")\n"
                         "BUTTONBMP(1,51,10,10,10,10,0,0,10,0,20,0)\n"
                         "BUTTONBMP(1,52,50,10,10,10,0,0,10,0,-1,0)\n");
        cursors = std::make_unique<CursorSet>("cursors.xml", env.config);
        env.Context().SetCursors(cursors.get());
    }

    Screen* MakeScreen(bool releaseOnDown) { return new Screen(&root, releaseOnDown); }
    bool Send(platform::EventKind kind, int x, int y) {
        return root.DispatchInput(platform::MouseEvent(kind, Point{x, y}));
    }
    void Click(int x, int y) {
        Send(platform::EventKind::MouseDown, x, y);
        Send(platform::EventKind::MouseUp, x, y);
    }
    uint16_t At(int x, int y) { return env.BackBuffer().PixelAt(x, y); }

    // Order matters: members are destroyed from last to first, so root goes while the cursors, the
    // back buffer and the context are still alive.
    UiEnvironment env;
    std::unique_ptr<CursorSet> cursors;
    DDWindow root{0, 0, 0, 800, 600, &env.BackBuffer(), env.Context()};
};

using Reports = std::vector<std::pair<int, int>>;

TEST_F(ButtonTest, PressAndReleaseLatchesAndReports) {
    ASSERT_TRUE(cursors->IsOk());
    Screen* screen = MakeScreen(false);
    // The cast gives null for a missing child as well as for a child of another type, so one check
    // covers both.
    auto* button = dynamic_cast<Button*>(screen->FindChild(51));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->CommandId(), 51);
    EXPECT_EQ(button->State(), Button::kUp);

    EXPECT_TRUE(Send(platform::EventKind::MouseDown, 115, 115));
    EXPECT_EQ(cursors->SelectedKind(), 1) << "take while held";
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->State(), Button::kDown);
    // A press alone changes the picture and the cursor; the report waits for the release.
    EXPECT_TRUE(screen->reports.empty());

    EXPECT_TRUE(Send(platform::EventKind::MouseUp, 115, 115));
    EXPECT_EQ(cursors->SelectedKind(), 0) << "arrow after";
    // 9001 reports a click that latched the button, and 9000 one that unlatched it. The second
    // number is the button's id.
    EXPECT_EQ(screen->reports, (Reports{{9001, 51}}));
    EXPECT_TRUE(button->IsLatched());
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->State(), Button::kDown);

    Click(115, 115);
    EXPECT_EQ(screen->reports, (Reports{{9001, 51}, {9000, 51}})) << "the second click unlatches";
    EXPECT_EQ(button->State(), Button::kUp);
    // Neither count can be negative, so a zero sum means both are zero.
    EXPECT_EQ(screen->downs + screen->ups, 0) << "the screen itself saw none of it";
}

TEST_F(ButtonTest, HoverAndLeavingFollowTheLatch) {
    Screen* screen = MakeScreen(false);
    auto* button = dynamic_cast<Button*>(screen->FindChild(51));
    Send(platform::EventKind::MouseMove, 112, 112);
    EXPECT_EQ(button->State(), Button::kHover);
    Send(platform::EventKind::MouseDown, 112, 112);
    EXPECT_EQ(button->State(), Button::kDown);
    Send(platform::EventKind::MouseMove, 113, 113);
    EXPECT_EQ(button->State(), Button::kDown) << "hover shows again only after leaving";

    Send(platform::EventKind::MouseMove, 300, 300);  // dragged off onto the screen
    // Leaving drops the press, so coming back and releasing would not complete a click.
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->State(), Button::kUp);
    Send(platform::EventKind::MouseUp, 300, 300);
    EXPECT_EQ(screen->ups, 1) << "the release goes to the window under the pointer";
    EXPECT_TRUE(screen->reports.empty());

    Send(platform::EventKind::MouseDown, 300, 300);  // pressed elsewhere, released on the button
    // Picks the held cursor by hand, so that the return to the arrow on release can be seen.
    cursors->Select(1);
    Send(platform::EventKind::MouseMove, 112, 112);
    // The button handles a release even when the press began elsewhere: it resets the cursor but
    // neither latches nor reports.
    EXPECT_TRUE(Send(platform::EventKind::MouseUp, 112, 112));
    EXPECT_EQ(cursors->SelectedKind(), 0);
    EXPECT_TRUE(screen->reports.empty()) << "no click was completed";
    EXPECT_FALSE(button->IsLatched());

    Click(112, 112);
    Send(platform::EventKind::MouseMove, 300, 300);
    EXPECT_EQ(button->State(), Button::kDown) << "leaving a latched button shows it down";
}

TEST_F(ButtonTest, UnusableButtonsSwallowTheMouse) {
    Screen* screen = MakeScreen(false);
    auto* button = dynamic_cast<Button*>(screen->FindChild(51));
    screen->SetButtonActive(51, false);
    // Starts from the arrow, so a change to the held cursor would show.
    cursors->Select(0);

    // False here doesn't mean that the event went on to the screen: the counters below stay at
    // zero.
    EXPECT_FALSE(Send(platform::EventKind::MouseMove, 112, 112));
    EXPECT_EQ(button->State(), Button::kUp) << "no hover image";
    EXPECT_FALSE(Send(platform::EventKind::MouseDown, 112, 112));
    EXPECT_EQ(cursors->SelectedKind(), 0);
    EXPECT_FALSE(Send(platform::EventKind::MouseUp, 112, 112));
    EXPECT_EQ(screen->downs + screen->ups, 0) << "the click is not passed to the screen below";
    EXPECT_TRUE(screen->reports.empty());

    // The button is made active again first, so the disabled screen is the one thing left that can
    // stop it.
    screen->SetButtonActive(51, true);
    screen->SetEnabled(false);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(Send(platform::EventKind::MouseDown, 112, 112))
        << "a disabled screen's button behaves as inactive";
    EXPECT_FALSE(Send(platform::EventKind::MouseUp, 112, 112));
    EXPECT_TRUE(screen->reports.empty());
}

// Without the release in the handler, three clicks would give 9001, 9000, 9001. Releasing each
// time keeps the button from staying latched, so each click starts from up.
TEST_F(ButtonTest, ScreenThatReleasesOnDownGetsDownEveryTime) {
    Screen* screen = MakeScreen(true);
    for (int i = 0; i < 3; ++i)
        Click(115, 115);
    EXPECT_EQ(screen->reports, (Reports{{9001, 51}, {9001, 51}, {9001, 51}}));
    auto* button = dynamic_cast<Button*>(screen->FindChild(51));
    EXPECT_FALSE(button->IsLatched());
    // The button must not set its state after the report returns, or it would undo what the
    // handler did.
    EXPECT_EQ(button->State(), Button::kUp) << "the handler's release is kept";
}

TEST_F(ButtonTest, DrawsTheImageOfItsStateAtItsScreenRectangle) {
    Screen* screen = MakeScreen(false);
    auto* withHover = dynamic_cast<Button*>(screen->FindChild(51));
    auto* withoutHover = dynamic_cast<Button*>(screen->FindChild(52));
    // Fills the buffer with grey and draws just the one button, so a pixel that isn't grey came
    // from its image.
    auto draw = [&](Button* button) {
        env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey);
        button->Draw();
    };

    draw(withHover);  // up, at (100 + 10, 100 + 10)
    EXPECT_EQ(At(111, 111), UiEnvironment::Pixel(kRed));
    EXPECT_EQ(At(119, 119), UiEnvironment::Pixel(kRed));
    EXPECT_EQ(At(110, 110), UiEnvironment::Pixel(kGrey)) << "the transparent index is skipped";
    // The button ends at 119, so 120 is the first column outside it.
    EXPECT_EQ(At(120, 111), UiEnvironment::Pixel(kGrey));

    Send(platform::EventKind::MouseMove, 112, 112);
    draw(withHover);
    EXPECT_EQ(At(111, 111), UiEnvironment::Pixel(kWhite));
    Send(platform::EventKind::MouseDown, 112, 112);
    draw(withHover);
    EXPECT_EQ(At(111, 111), UiEnvironment::Pixel(kGreen));

    // This moves the pointer off button 51 and onto 52, which enters the hover state although it
    // has no image for it.
    Send(platform::EventKind::MouseMove, 152, 112);
    ASSERT_EQ(withoutHover->State(), Button::kHover);
    draw(withoutHover);
    EXPECT_EQ(At(155, 115), UiEnvironment::Pixel(kGrey)) << "a negative image x draws nothing";
}

// A screen that rebuilds its buttons when one reports, deleting the reporting button inside the handler.
class RebuildingScreen : public ScriptWindow {
  public:
    explicit RebuildingScreen(DDWindow* parent) : ScriptWindow("buttons.scr", parent) {}
    void Notify(int code, int value, std::string) override {
        ++reports;
        // The button is destroyed while its own release handler is still running, so button code
        // must not touch its members once the report has returned.
        if (code == Button::kDown)
            delete FindChild(value);
    }
    int reports = 0;
};

TEST_F(ButtonTest, AHandlerMayDeleteTheReportingButton) {
    auto* screen = new RebuildingScreen(&root);
    Click(115, 115);
    EXPECT_EQ(screen->reports, 1);
    EXPECT_EQ(screen->FindChild(51), nullptr);
    // With the button gone the same spot belongs to the screen, so no second report arrives.
    Click(115, 115);
    EXPECT_EQ(screen->reports, 1);
}

}  // namespace
