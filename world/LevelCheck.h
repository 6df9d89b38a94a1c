#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the level check answers, as the constructor shows it.
struct LevelCheckOutcome {
    enum class Answer { Finishable, NotFinishable, Unknown };
    Answer answer = Answer::Unknown;
    // Not finishable: the furthest level point the Hero reached, and why he stops there ("too high",
    // "too wide", "a trap", "no finish", or empty when it cannot be told).
    int furthestX = 0;
    int furthestY = 0;
    std::string reason;
    // Finishable: the keys of the found route by milliseconds into the run.
    std::function<uint32_t(uint32_t)> routeKeys;
};

// Checks a saved level file with the Hero of heroFile. The checker lives above the World, so the
// application hands it to the World; without one the constructor offers no check.
using LevelCheck =
    std::function<LevelCheckOutcome(const std::string& levelPath, const std::string& heroFile)>;

// Checks a saved game in the background, with a simulation of its own, and keeps the answer beside it
// (CheckMark); the program hands it in, like the LevelCheck.
using SavedLevelCheck = std::function<void(const std::string& savedGamePath)>;
