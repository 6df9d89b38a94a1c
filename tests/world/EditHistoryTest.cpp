/*
 * Walks a linear undo history of text states: recording adds a state, undo and redo move a current
 * position over the kept ones, and an edit after an undo cuts off what lay ahead. The cases call
 * Reset to set the first state before recording. The later ones fill the history past its step
 * limit and its byte budget and compare what is left with counts worked out beforehand.
 */
#include "world/EditHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Undo and redo walk the recorded states; each pointer names the state to restore.
TEST(EditHistory, UndoAndRedoWalkTheRecordedStates) {
    EditHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), nullptr);
    history.Reset("empty");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    for (const char* state : {"one", "two", "three"})
        EXPECT_TRUE(history.Record(state));
    EXPECT_EQ(*history.Undo(), "two");
    EXPECT_EQ(*history.Undo(), "one");
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(*history.Redo(), "two");
    EXPECT_EQ(history.Current(), "two");
    EXPECT_EQ(*history.Undo(), "one");
    EXPECT_EQ(*history.Undo(), "empty");
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Current(), "empty");
}

// After a, b, c and one undo, the current state is b. Recording b again or an empty text is
// refused and leaves c redoable; recording d replaces c, so undo then gives b and a.
TEST(EditHistory, AnEditAfterUndoDropsTheRedoAndNoChangeIsNoStep) {
    EditHistory history;
    history.Reset("a");
    history.Record("b");
    history.Record("c");
    history.Undo();
    EXPECT_FALSE(history.Record("b")) << "the state did not change";
    EXPECT_FALSE(history.Record("")) << "nothing to record";
    EXPECT_TRUE(history.CanRedo());
    EXPECT_TRUE(history.Record("d"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(*history.Undo(), "b");
    EXPECT_EQ(*history.Undo(), "a");
    history.Reset("fresh");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(EditHistory, KeepsAtLeastItsStepsAndForgetsTheOldest) {
    struct Case {
        size_t steps;
        int edits;
        size_t undoable;
    };
    const Case cases[] = {{100, 150, 100}, {100, 40, 40}, {EditHistory::kDefaultSteps, 300, 200}, {0, 5, 1}};
    for (const Case& c : cases) {
        EditHistory history(c.steps);
        history.Reset("start");
        for (int i = 0; i < c.edits; ++i)
            history.Record("edit " + std::to_string(i));
        EXPECT_EQ(history.UndoSteps(), c.undoable);
        size_t undone = 0;
        const std::string* state = nullptr;
        while (const std::string* back = history.Undo()) {
            // The last pointer is read after a further Undo has returned null, so undoing must
            // leave the recorded strings in place.
            state = back;
            ++undone;
        }
        EXPECT_EQ(undone, c.undoable);
        ASSERT_NE(state, nullptr);
        // With 150 edits and 100 steps, 150 - 100 - 1 = 49, so edit 49 is the oldest state left. A
        // result below 0 means the Reset state is still kept. A limit of 0 still allows one undo.
        const int oldestKept = c.edits - static_cast<int>(c.undoable) - 1;
        EXPECT_EQ(*state, oldestKept < 0 ? std::string("start") : "edit " + std::to_string(oldestKept));
    }
}

// Big levels: the oldest states go once the kept text passes the budget, but a few steps always stay, and
// the count follows undo, redo and replaced states.
TEST(EditHistory, KeepsItsTextWithinTheByteBudget) {
    const std::string big(1000, 'x');
    EditHistory history(EditHistory::kDefaultSteps, 10000);
    history.Reset(big + "start");
    for (int i = 0; i < 30; ++i)
        history.Record(big + std::to_string(i));
    EXPECT_EQ(history.UndoSteps(), EditHistory::kLeastSteps);
    // Kept are the current state and the kLeastSteps before it, each 1000 letters plus a two-digit
    // number.
    EXPECT_EQ(history.KeptBytes(), (EditHistory::kLeastSteps + 1) * 1002);
    EXPECT_EQ(history.Current(), big + "29");

    // Within the budget, small states are all kept.
    EditHistory small(EditHistory::kDefaultSteps, 10000);
    small.Reset("s");
    for (int i = 0; i < 40; ++i)
        small.Record("edit " + std::to_string(i));
    EXPECT_EQ(small.UndoSteps(), 40u);

    history.Undo();
    history.Undo();
    history.Record("short");
    // The edit after two undos drops the last two big states, leaving kLeastSteps - 1 of them and
    // the 5 bytes of "short".
    EXPECT_EQ(history.KeptBytes(), (EditHistory::kLeastSteps - 1) * 1002 + 5);
    history.ReplaceCurrent("longer text");
    EXPECT_EQ(history.KeptBytes(), (EditHistory::kLeastSteps - 1) * 1002 + 11);
    history.Reset("new");
    EXPECT_EQ(history.KeptBytes(), 3u);
}

}  // namespace
