/*
 * Checks that a seed fully determines the number sequence and that a fixed seed overrides later
 * seeding.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FollowsTheLinearCongruence) {
    platform::SeedRandom(1);
    // seed 1 -> 2745024 -> (2745024 >> 16) & 0x7FFF = 41, then 18467, 6334.
    EXPECT_EQ(platform::Random(), 41);
    EXPECT_EQ(platform::Random(), 18467);
    EXPECT_EQ(platform::Random(), 6334);
}

TEST(Random, FixedSeedWinsOverEverySeeding) {
    platform::SetFixedSeed(7);
    const int first = platform::Random();
    platform::SeedRandomFromTime();
    EXPECT_EQ(platform::Random(), first);
    platform::SeedRandom(12345);
    EXPECT_EQ(platform::Random(), first);
    // The fixed seed is shared by the whole process and would otherwise reach later tests.
    platform::ClearFixedSeed();
}

}  // namespace
