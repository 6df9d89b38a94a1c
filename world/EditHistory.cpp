/*
 * Keeps whole-state snapshots in a queue with an index to the current one; undo and redo only move
 * the index, while Record cuts, appends and trims.
 */
#include "world/EditHistory.h"

#include <utility>

void EditHistory::Reset(std::string state) {
    states_.clear();
    states_.push_back(std::move(state));
    current_ = 0;
}

bool EditHistory::Record(std::string state) {
    if (state.empty() || (!states_.empty() && states_[current_] == state))
        return false;
    // With A, B, C and the index on B, recording D drops C and leaves A, B, D.
    if (!states_.empty())
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(std::move(state));
    // One more than the step limit, since the current state is not itself a step: 200 steps need
    // 201 states.
    while (states_.size() > steps_ + 1)
        states_.pop_front();
    current_ = states_.size() - 1;
    return true;
}

const std::string* EditHistory::Undo() {
    if (!CanUndo())
        return nullptr;
    return &states_[--current_];
}

const std::string* EditHistory::Redo() {
    if (!CanRedo())
        return nullptr;
    return &states_[++current_];
}

const std::string& EditHistory::Current() const {
    static const std::string kNothing;
    return states_.empty() ? kNothing : states_[current_];
}

void EditHistory::ReplaceCurrent(std::string state) {
    if (!states_.empty())
        states_[current_] = std::move(state);
}
