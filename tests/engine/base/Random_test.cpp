/*
 * Checks that a seed repeats its stream, that forced values come first and that a small modulus is
 * hit evenly.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <array>

using engine::Random;

TEST(Random, SameSeedSameStreamAndForcedValuesComeFirst) {
    Random a(42), b(42), c(43);
    const std::array<std::uint32_t, 2> forced = {7, 11};
    b.force(forced);
    EXPECT_EQ(b.nextU32(), 7u);
    EXPECT_EQ(b.nextU32(), 11u);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t v = a.nextU32();
        // The streams match from a's first draw, so forced values use up none of the seeded ones.
        EXPECT_EQ(v, b.nextU32());
        differs |= v != c.nextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ModuloDrawsAreRoughlyUniform) {
    Random r(7);
    std::array<int, 12> counts{};
    for (int i = 0; i < 120000; ++i)
        ++counts[r.nextU32() % 12];
    for (int n : counts)
        EXPECT_NEAR(n, 10000, 500);
}
