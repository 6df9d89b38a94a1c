/*
 * Turns a route's steps into the keys held at a given moment and into script lines of presses and
 * releases; both need the steps in order of time.
 */
#include "checker/Route.h"

#include "platform/KeyMask.h"

namespace {

struct KeyName {
    uint32_t bit;
    const char* name;
};

constexpr KeyName kKeyNames[] = {
    {keymask::kDown, "down"}, {keymask::kLeft, "left"},   {keymask::kRight, "right"},
    {keymask::kUp, "up"},     {keymask::kSpace, "space"}, {keymask::kShift, "lshift"},
};

void AddChanges(std::string& lines, uint32_t at, uint32_t from, uint32_t to) {
    for (const KeyName& key : kKeyNames) {
        const bool was = (from & key.bit) != 0;
        const bool is = (to & key.bit) != 0;
        // A key held in both masks gives no line: going from right to right and up presses up
        // alone.
        if (was != is)
            lines += "at " + std::to_string(at) + " key " + key.name + (is ? " down\n" : " up\n");
    }
}

}  // namespace

uint32_t Route::KeysAt(uint32_t msIntoRun) const {
    uint32_t keys = 0;
    for (const RouteStep& step : steps) {
        // A step counts from its very atMs on.
        if (step.atMs > msIntoRun)
            break;
        keys = step.keys;
    }
    return keys;
}

std::string Route::ScriptLines(uint32_t runStartMs) const {
    std::string lines;
    uint32_t held = 0;
    for (const RouteStep& step : steps) {
        AddChanges(lines, runStartMs + step.atMs, held, step.keys);
        held = step.keys;
    }
    AddChanges(lines, runStartMs + lengthMs, held, 0);
    return lines;
}
