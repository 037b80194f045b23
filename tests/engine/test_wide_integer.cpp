// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit integer of the software unit: the widening product, the long
// division and the shifts, on the carries and boundaries where a
// hand-written one goes wrong, and at random against arithmetic it can be
// checked with. The portable product is checked against the processor's
// wherever the two differ in code, so 64-bit machines test it too.

#include "engine/UInt128.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace scicalc {
namespace {

constexpr std::uint64_t kMax = ~std::uint64_t{0};

struct ProductCase {
    std::uint64_t a, b, high, low;
};

TEST(WideInteger, ProductsAtTheCarries) {
    const ProductCase cases[] = {
        {0, kMax, 0, 0},
        {1, kMax, 0, kMax},
        {kMax, kMax, kMax - 1, 1},                          // every partial sum carries
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001u}, // the low halves alone
        {0x100000000u, 0x100000000u, 1, 0},                 // 2^32 * 2^32
        {0x8000000000000000u, 2, 1, 0},                     // out of the low half
        {0xFFFFFFFF00000000u, 0xFFFFFFFF00000000u, 0xFFFFFFFE00000001u, 0},
        {0xCCCCCCCCCCCCCCCDu, 10, 8, 2}, // 0.1 times ten
    };
    for (const ProductCase& c : cases) {
        for (const UInt128 p : {MultiplyWide(c.a, c.b), PortableMultiplyWide(c.a, c.b),
                                UInt128(c.a) * UInt128(c.b)}) {
            EXPECT_EQ(p.High(), c.high) << std::hex << c.a << " * " << c.b;
            EXPECT_EQ(p.Low(), c.low) << std::hex << c.a << " * " << c.b;
        }
    }
    static_assert(MultiplyWide(kMax, kMax) == UInt128(kMax - 1, 1)); // the constant path
}

TEST(WideInteger, RandomProductsAgreeEverywhere) {
    std::mt19937_64 random(128);
    for (int i = 0; i < 200000; ++i) {
        // Random widths, so that short operands come up as often as long ones.
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        const UInt128 p = MultiplyWide(a, b);
        ASSERT_EQ(p, PortableMultiplyWide(a, b)) << std::hex << a << " * " << b;
#if defined(__SIZEOF_INT128__)
        const unsigned __int128 want = static_cast<unsigned __int128>(a) * b;
        ASSERT_EQ(p.High(), static_cast<std::uint64_t>(want >> 64));
        ASSERT_EQ(p.Low(), static_cast<std::uint64_t>(want));
#endif
    }
}

// q * d + r == n and r < d decide a division completely.
void ExpectDivides(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideWide(high, low, divisor, remainder);
    ASSERT_LT(remainder, divisor) << std::hex << high << ":" << low << " / " << divisor;
    ASSERT_EQ(MultiplyWide(quotient, divisor) + UInt128(remainder), UInt128(high, low))
        << std::hex << high << ":" << low << " / " << divisor;
}

TEST(WideInteger, DivisionByEveryKindOfDivisor) {
    // The largest quotients, divisors with and without the top bit, and the
    // ones whose digit estimate needs its corrections.
    const std::uint64_t cases[][3] = {
        {0, 0, 1},
        {0, kMax, 1},
        {kMax - 1, kMax, kMax},
        {0x7FFFFFFFFFFFFFFFu, kMax, 0x8000000000000000u},
        {0, 1, 3},
        {2, 0, 3},
        {0x00000000FFFFFFFFu, 0xFFFFFFFF00000000u, 0x0000000100000000u},
        {0x7FFFFFFF00000000u, 0, 0x8000000000000001u},
        {0x8000000000000000u, 0, 0xFFFFFFFF00000001u},
        {0x00007FFF80000000u, 0, 0x0000800000000001u},
    };
    for (const auto& c : cases) {
        ExpectDivides(c[0], c[1], c[2]);
    }
    std::mt19937_64 random(64);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t divisor = (random() >> (random() % 64)) | 1;
        const std::uint64_t high = random() % divisor;
        ExpectDivides(high, random(), divisor);
    }
}

TEST(WideInteger, ShiftsAcrossTheHalves) {
    const UInt128 x(0x0123456789ABCDEFu, 0xFEDCBA9876543210u);
    struct ShiftCase {
        int by;
        UInt128 left, right;
    };
    const ShiftCase cases[] = {
        {0, x, x},
        {4, {0x123456789ABCDEFFu, 0xEDCBA98765432100u}, {0x00123456789ABCDEu, 0xFFEDCBA987654321u}},
        {64, {0xFEDCBA9876543210u, 0}, {0, 0x0123456789ABCDEFu}},
        {68, {0xEDCBA98765432100u, 0}, {0, 0x00123456789ABCDEu}},
        {127, {0, 0}, {0, 0}},
    };
    for (const ShiftCase& c : cases) {
        EXPECT_EQ(x << c.by, c.left) << c.by;
        EXPECT_EQ(x >> c.by, c.right) << c.by;
    }
    EXPECT_EQ(UInt128(1) << 127, UInt128(0x8000000000000000u, 0));
    EXPECT_EQ((UInt128(1) << 127) >> 127, UInt128(1));
    // Sums and differences carry and borrow between the halves.
    EXPECT_EQ(UInt128(kMax) + UInt128(1), UInt128(1, 0));
    EXPECT_EQ(UInt128(1, 0) - UInt128(1), UInt128(kMax));
    EXPECT_LT(UInt128(kMax), UInt128(1, 0));
}

} // namespace
} // namespace scicalc
