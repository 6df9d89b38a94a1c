#pragma once

#include <cstdint>

// The game's one random generator: seed = seed * 214013 + 2531011, result = (seed >> 16) & 0x7FFF.
namespace platform {
void SeedRandom(uint32_t seed);
// Seeds from the current time in seconds, unless a fixed seed was given (--seed), which then wins.
void SeedRandomFromTime();
void SetFixedSeed(uint32_t seed);
void ClearFixedSeed();
int Random();
}  // namespace platform
