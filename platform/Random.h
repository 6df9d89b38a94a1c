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
// Where the generator stands, and putting it back there (a fixed seed does not change that).
uint32_t RandomState();
void RestoreRandomState(uint32_t state);
}  // namespace platform
