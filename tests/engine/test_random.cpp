// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Clock.h"
#include "engine/Primitives.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(Random, SequenceFromSeedZero) {
    RandomSeed = 0;
    const struct {
        std::uint32_t drawn, seedAfter;
    } draws[] = {{0, 1}, {31, 134775814}, {861, 3698175007u}};
    for (const auto& draw : draws) {
        EXPECT_EQ(RandomBelow(1000), draw.drawn);
        EXPECT_EQ(RandomSeed, draw.seedAfter);
    }
}

// The range is unsigned: the draw is the upper half of range * seed.
TEST(Random, RangeIsTakenAsUnsigned) {
    RandomSeed = 0xFFFFFFFFu; // the next seed is 0xFFFFFFFF * 134775813 + 1 mod 2^32
    const std::uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
    EXPECT_EQ(RandomBelow(0xFFFFFFFFu), static_cast<std::uint32_t>((0xFFFFFFFFull * next) >> 32));
    EXPECT_EQ(RandomSeed, next);
    EXPECT_EQ(RandomBelow(0), 0u);
    EXPECT_EQ(RandomBelow(1), 0u);
}

TEST(Random, ReseedTakesTheCounter) {
    const auto counter = ReadHighResolutionCounter();
    ASSERT_TRUE(counter.has_value());
    ReseedRandom();
    const auto after = ReadHighResolutionCounter();
    // The seed is the low 32 bits of a reading taken between the two.
    const std::uint32_t elapsed = static_cast<std::uint32_t>(*after - *counter);
    EXPECT_LE(static_cast<std::uint32_t>(RandomSeed - static_cast<std::uint32_t>(*counter)),
              elapsed);
}

} // namespace
} // namespace scicalc
