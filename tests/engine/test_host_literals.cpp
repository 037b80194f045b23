// SPDX-License-Identifier: GPL-3.0-or-later
// The tests and benchmarks write constants as long double literals; each
// must become the 80-bit value the x87 itself would give it, whatever the
// host's long double is (the x87's own, IEEE's 128-bit, IBM's pair of
// doubles, or a plain double) and whatever its byte order. The cases are
// those a conversion gets wrong: halfway between two 80-bit values either
// way, a pair of doubles whose smaller part is negative, a value just below
// a power of two that rounds up into the next binade.

#include "engine/Extended.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

struct LiteralCase {
    const char* what;
    Extended value;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

// A plain double cannot hold the literals that need more than 53 bits; the
// compiler rounds them to a double first, whose value the 80-bit one then is.
constexpr bool kWide = LDBL_MANT_DIG > 53;

TEST(HostLiterals, BecomeTheNearest80BitValue) {
    const LiteralCase cases[] = {
        {"1", 1.0L, 0x3FFF, 0x8000000000000000u},
        {"-0", -0.0L, 0x8000, 0},
        {"0.1", 0.1L, 0x3FFB, kWide ? 0xCCCCCCCCCCCCCCCDu : 0xCCCCCCCCCCCCD000u},
        {"-2.5", -2.5L, 0xC000, 0xA000000000000000u},
        {"1 + 2^-64, a tie to the even 1", 0x1.0000000000000001p0L, 0x3FFF, 0x8000000000000000u},
        {"1 + 3 * 2^-64, a tie to the even above", 0x1.0000000000000003p0L, 0x3FFF,
         kWide ? 0x8000000000000002u : 0x8000000000000000u},
        {"1 + 2^-64 + 2^-90, just past the tie", 0x1.00000000000000010000004p0L, 0x3FFF,
         kWide ? 0x8000000000000001u : 0x8000000000000000u},
        {"1 - 2^-70, up into the next binade", 0x0.FFFFFFFFFFFFFFFFFCp0L, 0x3FFF,
         0x8000000000000000u},
        {"1 - 2^-64", 0x0.FFFFFFFFFFFFFFFFp0L, kWide ? 0x3FFE : 0x3FFF,
         kWide ? 0xFFFFFFFFFFFFFFFFu : 0x8000000000000000u},
        {"the smallest denormal double", 0x1p-1074L, 0x3BCD, 0x8000000000000000u},
        {"2^1000 * 1.5", 0x3p999L, 0x43E7, 0xC000000000000000u},
    };
    for (const LiteralCase& c : cases) {
        const ExtendedBits bits = FieldsOf(c.value);
        EXPECT_EQ(bits.SignExponent, c.signExponent) << c.what;
        EXPECT_EQ(bits.Significand, c.significand) << c.what;
    }
}

} // namespace
} // namespace scicalc
