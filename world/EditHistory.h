#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The constructor's undo and redo: every state of the level after an edit, as the text of its document.
// Undo steps back through them, redo forward again; a new edit after an undo drops what could be redone.
// The oldest states go once more than the step limit are kept.
class EditHistory {
  public:
    static constexpr size_t kDefaultSteps = 200;

    explicit EditHistory(size_t steps = kDefaultSteps) : steps_(steps == 0 ? 1 : steps) {}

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

  private:
    size_t steps_;
    std::deque<std::string> states_;
    size_t current_ = 0;
};
