#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The keys a player holds through a run: each step holds its KeyMask from atMs (milliseconds after the run's
// start) until the next step; the run lasts lengthMs.
struct RouteStep {
    uint32_t atMs = 0;
    uint32_t keys = 0;
};

struct Route {
    std::vector<RouteStep> steps;
    uint32_t lengthMs = 0;

    // The KeyMask held msIntoRun after the start; 0 before the first step.
    uint32_t KeysAt(uint32_t msIntoRun) const;
    double Seconds() const { return lengthMs / 1000.0; }
    // Headless script lines ("at T key NAME down|up") that press and release the route's keys, the run having
    // started at runStartMs; every key is up again at the route's end.
    std::string ScriptLines(uint32_t runStartMs) const;
};
