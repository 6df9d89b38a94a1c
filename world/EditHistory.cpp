/*
 * Keeps the level's states as text in one row, with current_ marking the state in use. Record cuts
 * off what lies after current_, appends, then trims the front; Undo and Redo only move the mark.
 * bytes_ follows each change, so the budget test adds nothing up.
 */
#include "world/EditHistory.h"

#include <utility>

void EditHistory::Reset(std::string state) {
    states_.clear();
    bytes_ = state.size();
    states_.push_back(std::move(state));
    current_ = 0;
}

bool EditHistory::OverBudget() const {
    if (states_.size() > steps_ + 1)
        return true;
    // The current state is no undo step: 16 steps need 17 kept states.
    return bytes_ > budget_ && states_.size() > kLeastSteps + 1;
}

bool EditHistory::Record(std::string state) {
    if (state.empty() || (!states_.empty() && states_[current_] == state))
        return false;
    while (states_.size() > current_ + 1) {
        bytes_ -= states_.back().size();
        states_.pop_back();
    }
    bytes_ += state.size();
    states_.push_back(std::move(state));
    // Dropping from the front shifts the indexes, so current_ is set after this loop.
    while (OverBudget()) {
        bytes_ -= states_.front().size();
        states_.pop_front();
    }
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
    if (states_.empty())
        return;
    bytes_ += state.size();
    bytes_ -= states_[current_].size();
    states_[current_] = std::move(state);
}
