/*
 * Feeds hand-made pad states to a PadControl and checks what comes out: key masks for what is
 * held, and presses, releases and menu steps for what has changed since the previous Update. A
 * second group builds small window trees, lets UsableButtons collect the buttons that can take
 * focus, and passes that list to NextFocus to see where a step leads.
 */
#include "app/PadControl.h"

#include <gtest/gtest.h>

#include "platform/KeyMask.h"
#include "support/TestContext.h"
#include "ui/Button.h"

namespace {

using platform::PadAxis;
using platform::PadButton;
using platform::PadState;

PadState Holding(std::initializer_list<PadButton> buttons) {
    PadState state;
    for (PadButton b : buttons)
        state.buttons |= PadState::Bit(b);
    return state;
}

// Positive x is right and positive y is down, as the expected keys in the cases show; all buttons
// stay up.
PadState Stick(int x, int y) {
    PadState state;
    state.axes[static_cast<size_t>(PadAxis::LeftX)] = x;
    state.axes[static_cast<size_t>(PadAxis::LeftY)] = y;
    return state;
}

TEST(PadControl, PlayKeysFollowTheButtonsAndTheStick) {
    struct Case {
        const char* what;
        PadState state;
        uint32_t keys;
    };
    PadState trigger;
    trigger.axes[static_cast<size_t>(PadAxis::RightTrigger)] = 20000;
    // The stick cases bracket the dead zone: 9000 off centre on both axes must give no key, while
    // 30000 on one axis must give one.
    const Case cases[] = {
        {"nothing", PadState{}, 0},
        {"D-pad left", Holding({PadButton::DpadLeft}), keymask::kLeft},
        {"stick right", Stick(30000, 0), keymask::kRight},
        {"stick resting a little off", Stick(9000, -9000), 0},
        {"stick down", Stick(0, 30000), keymask::kDown},
        {"A jumps", Holding({PadButton::A}), keymask::kUp},
        {"X strikes", Holding({PadButton::X}), keymask::kSpace},
        {"B runs", Holding({PadButton::B, PadButton::DpadRight}), keymask::kShift | keymask::kRight},
        {"the right trigger runs", trigger, keymask::kShift},
        {"B and A somersault", Holding({PadButton::B, PadButton::A}), keymask::kShift | keymask::kUp},
        {"Start pauses", Holding({PadButton::Start}), keymask::kEscape},
        {"Back leaves", Holding({PadButton::Back}), keymask::kEscape},
    };
    for (const Case& c : cases) {
        PadControl pad;
        pad.Update(c.state);
        EXPECT_EQ(pad.PlayKeys(), c.keys) << c.what;
    }
}

TEST(PadControl, PressesAndStepsCountOnlyWhenTheyBegin) {
    PadControl pad;
    pad.Update(Holding({PadButton::A, PadButton::DpadDown}));
    EXPECT_TRUE(pad.Pressed(PadButton::A));
    EXPECT_EQ(pad.MenuStep(), PadControl::Step::Down);
    // Passing the same state again still counts as an Update: A is down in both the old and the
    // new state, so neither the press nor the step is reported a second time.
    pad.Update(Holding({PadButton::A, PadButton::DpadDown}));
    EXPECT_FALSE(pad.Pressed(PadButton::A)) << "held, not pressed again";
    EXPECT_EQ(pad.MenuStep(), PadControl::Step::None);
    // Stick leaves the buttons up, so this one Update both lets go of A and the D-pad and pushes
    // the stick left.
    pad.Update(Stick(-30000, 0));
    EXPECT_TRUE(pad.Released(PadButton::A));
    EXPECT_EQ(pad.MenuStep(), PadControl::Step::Left);
    EXPECT_LT(pad.PointerStep().x, 0);
    EXPECT_EQ(pad.PointerStep().y, 0);
}

// Six buttons in two columns as on the title: steps go to the straight neighbour, never off the edge.
TEST(PadFocus, StepsToTheNearestButtonThatWay) {
    TestBackend backend;
    TestContext shared(backend);
    DDWindow root(0, 0, 0, 800, 600, static_cast<Surface*>(nullptr), shared.context);
    DDWindow screen(1, 0, 0, 800, 600, &root);
    Button* grid[3][2];
    for (int row = 0; row < 3; ++row) {
        // Neighbours are 250 apart across and 70 down, more than the 230 by 64 size, so no two
        // overlap; grid[1][1] lies at 410, 320.
        for (int column = 0; column < 2; ++column)
            grid[row][column] = new Button(10 * row + column, &screen, 160 + 250 * column, 250 + 70 * row,
                                           230, 64, nullptr, 0, 0, 0, 0, 0, 0);
    }
    const std::vector<DDWindow*> buttons = UsableButtons(&root);
    ASSERT_EQ(buttons.size(), 6u);
    using Step = PadControl::Step;
    EXPECT_EQ(NextFocus(buttons, nullptr, Step::Down), grid[0][0]) << "the first step takes the first button";
    EXPECT_EQ(NextFocus(buttons, grid[0][0], Step::Right), grid[0][1]);
    EXPECT_EQ(NextFocus(buttons, grid[0][1], Step::Down), grid[1][1]);
    EXPECT_EQ(NextFocus(buttons, grid[2][1], Step::Left), grid[2][0]);
    EXPECT_EQ(NextFocus(buttons, grid[2][0], Step::Down), nullptr) << "nothing below the last row";
    EXPECT_EQ(NextFocus(buttons, grid[1][0], Step::None), nullptr);

    grid[1][1]->SetActive(false);
    EXPECT_EQ(UsableButtons(&root).size(), 5u) << "an inactive button takes no focus";
    grid[1][1]->SetActive(true);
    // All six buttons are active again here, so the empty list can only come from their hidden
    // parent.
    screen.SetVisible(false);
    EXPECT_TRUE(UsableButtons(&root).empty()) << "a hidden screen's buttons take no focus";
}

// With a dialog in front, only its buttons are offered.
TEST(PadFocus, OnlyTheWindowInFrontCounts) {
    TestBackend backend;
    TestContext shared(backend);
    DDWindow root(0, 0, 0, 800, 600, static_cast<Surface*>(nullptr), shared.context);
    DDWindow behind(1, 0, 0, 800, 600, &root);
    // This button lies clear of the dialog, which starts at 200, 200, so being uncovered is not
    // enough to be offered.
    new Button(11, &behind, 10, 10, 50, 50, nullptr, 0, 0, 0, 0, 0, 0);
    DDWindow dialog(2, 200, 200, 400, 200, &root);
    Button* yes = new Button(21, &dialog, 10, 10, 50, 50, nullptr, 0, 0, 0, 0, 0, 0);
    const std::vector<DDWindow*> buttons = UsableButtons(&root);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0], yes);
}

}  // namespace
