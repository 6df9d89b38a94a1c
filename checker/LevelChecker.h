#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "checker/Route.h"

class GameContext;

// Can a level be finished? The checker plays it in a World of its own, by the game's rules and on a clock
// of its own, trying the moves a player has from the start flag, and answers with a route to the finish,
// with the furthest point it reached, or with "unknown" when its budget ran out.
struct CheckBudget {
    // Real time the search may take.
    double seconds = 4.0;
    // Distinct places of the Hero it may try moves from.
    size_t states = 4000;
    // Each place keeps a record of the run there, so that trying moves from it does not play the run from
    // its start again; off, every place is played from the start (slower, the same answers).
    bool keepRecords = true;
};

enum class CheckAnswer { Finishable, NotFinishable, Unknown };

struct CheckResult {
    CheckAnswer answer = CheckAnswer::Unknown;
    // Finishable: the keys that reach the finish (its length includes the finish animation).
    Route route;
    // The furthest level x the Hero's reference point reached toward the finish, and the height he stood at.
    int32_t furthestX = 0;
    int32_t furthestY = 0;
    // Why he stops there, when it can be told: "too high", "too wide", "a trap", "no finish"; else empty.
    std::string reason;
    // Places tried and real time taken.
    size_t states = 0;
    double seconds = 0;
};

// The tick of the simulation, as long as a headless run's default tick, so a route replays the same there.
constexpr uint32_t kCheckTickMs = 16;

// levelPath: a saved level (.cci) or, with fromResources, a scene file of the data disc. heroFile: the
// Hero's description; empty takes the World's own. The level is played in a context of its own over the
// game's Config; the game's clock, cursor and sounds are left as they were.
CheckResult CheckLevel(GameContext& game, const std::string& levelPath, bool fromResources,
                       const CheckBudget& budget, const std::string& heroFile = "");

// One line for people: "finishable in 23.4 s", "not finishable: stuck at x=1840 (too high)" or "unknown".
std::string DescribeResult(const CheckResult& result);
