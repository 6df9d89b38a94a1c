/*
 * A linear congruential generator over one process-wide state, in which a fixed seed, once set,
 * replaces whatever seed SeedRandom is given.
 */
#include "platform/Random.h"

#include <ctime>
#include <optional>

namespace platform {
namespace {
uint32_t state = 1;
std::optional<uint32_t> fixedSeed;
}  // namespace

void SeedRandom(uint32_t seed) {
    state = fixedSeed ? *fixedSeed : seed;
}

void SeedRandomFromTime() {
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
}

void SetFixedSeed(uint32_t seed) {
    fixedSeed = seed;
    state = seed;
}

void ClearFixedSeed() {
    fixedSeed.reset();
}

int Random() {
    // Unsigned arithmetic wraps modulo 2^32; from state 1 the first result is 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

uint32_t RandomState() {
    return state;
}

void RestoreRandomState(uint32_t saved) {
    state = saved;
}

}  // namespace platform
