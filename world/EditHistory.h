#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The constructor's undo and redo: every state of the level after an edit, as the text of its document.
// Undo steps back through them, redo forward again; a new edit after an undo drops what could be redone.
// The oldest states go once more than the step limit are kept, or once the kept text passes a byte budget
// (a level of thousands of objects), though never below a few steps.
class EditHistory {
  public:
    static constexpr size_t kDefaultSteps = 200;
    static constexpr size_t kDefaultBytes = size_t{32} << 20;
    static constexpr size_t kLeastSteps = 16;

    explicit EditHistory(size_t steps = kDefaultSteps, size_t bytes = kDefaultBytes)
        : steps_(steps == 0 ? 1 : steps), budget_(bytes) {}

    // A fresh level: its state is the only one, with nothing to undo or redo.
    void Reset(std::string state);
    // The state after an edit; false (and nothing recorded) when it is the current one or empty.
    bool Record(std::string state);
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The state to go back or forward to, which becomes the current one; nullptr when there is none.
    const std::string* Undo();
    const std::string* Redo();
    // The current state written anew (the same level as the text the game writes it after rebuilding it).
    void ReplaceCurrent(std::string state);
    // Empty before the first Reset.
    const std::string& Current() const;
    size_t UndoSteps() const { return current_; }
    // The length of every kept state, added up.
    size_t KeptBytes() const { return bytes_; }

  private:
    bool OverBudget() const;

    size_t steps_;
    size_t budget_;
    size_t bytes_ = 0;
    std::deque<std::string> states_;
    size_t current_ = 0;
};
