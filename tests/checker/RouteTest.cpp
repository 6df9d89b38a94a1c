/*
 * Checks a route of timed key states in two ways: which keys are held at a given moment, and which
 * script lines replay it.
 */
#include <gtest/gtest.h>

#include "checker/Route.h"
#include "platform/KeyMask.h"

namespace {

using keymask::kRight;
using keymask::kShift;
using keymask::kUp;

// Each step is a start in ms and the full set of keys held from then on, not a change to the set
// before; 2000 is the length of the route.
const Route kRoute{{{0, kRight}, {500, kRight | kShift}, {800, kUp | kShift}, {900, 0}}, 2000};

TEST(Route, KeysAtAnyMomentAreThoseOfTheLastStepBegun) {
    const struct {
        uint32_t at;
        uint32_t keys;
    } cases[] = {{0, kRight},         {499, kRight}, {500, kRight | kShift},
                 {850, kUp | kShift}, {900, 0},      {5000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(kRoute.KeysAt(c.at), c.keys) << c.at;
    EXPECT_EQ(Route{}.KeysAt(100), 0u);
    EXPECT_DOUBLE_EQ(kRoute.Seconds(), 2.0);
}

TEST(Route, ScriptLinesPressAndReleaseOnlyTheKeysThatChangeAndLetAllGoAtTheEnd) {
    const Route route{{{0, kRight}, {500, kRight | kShift}, {800, kUp | kShift}}, 1000};
    // The argument is added to each time, so the step at 500 becomes 4500. Shift is held across
    // the step at 800 and gets no line there.
    EXPECT_EQ(route.ScriptLines(4000),
              "at 4000 key right down\n"
              "at 4500 key lshift down\n"
              "at 4800 key right up\n"
              "at 4800 key up down\n"
              "at 5000 key up up\n"
              "at 5000 key lshift up\n");
}

}  // namespace
