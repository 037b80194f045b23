// SPDX-License-Identifier: GPL-3.0-or-later
// The transcendental steps on their own: correct rounding where it is hard,
// the special operands with the flags the processor's instructions raise
// for them, and the ends of the 80-bit range.

#include "engine/Transcendental.h"
#include "engine/X87Words.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <mpfr.h>
#include <ostream>
#include <sstream>
#include <vector>

#if defined(__x86_64__)
#include "tests/support/X87Instructions.h"
#endif

namespace scicalc {

inline bool operator==(const ExtendedBits& a, const ExtendedBits& b) {
    return a.SignExponent == b.SignExponent && a.Significand == b.Significand;
}

inline std::ostream& operator<<(std::ostream& os, const ExtendedBits& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    return os << text;
}

namespace {

using namespace transcendental;
using x87::kDenormal;
using x87::kInexact;
using x87::kInvalid;
using x87::kOverflow;
using x87::kUnderflow;
using x87::kZeroDivide;

constexpr ExtendedBits Fields(std::uint16_t signExponent, std::uint64_t significand) {
    return {significand, signExponent, {0, 0, 0}};
}

// The normal value significand * 2^power, written as the hexadecimal
// literal 0x<significand>p<power> would be (the significand's top bit set).
constexpr ExtendedBits Value(std::uint64_t significand, int power, bool negative = false) {
    return Fields(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (power + 63 + 16383)),
                  significand);
}
constexpr ExtendedBits Negative(std::uint64_t significand, int power) {
    return Value(significand, power, true);
}

constexpr ExtendedBits kZero = Fields(0x0000, 0);
constexpr ExtendedBits kNegativeZero = Fields(0x8000, 0);
constexpr ExtendedBits kOne = Fields(0x3FFF, 0x8000000000000000);
constexpr ExtendedBits kMinusOne = Fields(0xBFFF, 0x8000000000000000);
constexpr ExtendedBits kInfinity = Fields(0x7FFF, 0x8000000000000000);
constexpr ExtendedBits kMinusInfinity = Fields(0xFFFF, 0x8000000000000000);
constexpr ExtendedBits kIndefinite = Fields(0xFFFF, 0xC000000000000000);
constexpr ExtendedBits kQuietNaN = Fields(0x7FFF, 0xC000000000000000);
constexpr ExtendedBits kSignallingNaN = Fields(0x7FFF, 0xA000000000000000);
constexpr ExtendedBits kDenormal32 = Fields(0x0000, 0x20); // 32 * 2^-16445
constexpr ExtendedBits kMinNormal = Fields(0x0001, 0x8000000000000000);
constexpr ExtendedBits kPseudoDenormal = Fields(0x0000, 0x8000000000000001);
constexpr ExtendedBits kUnnormal = Fields(0x3FFF, 0x4000000000000000);
constexpr ExtendedBits kLargest = Fields(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// The processor's constants, each the 80-bit value nearest the true one.
constexpr ExtendedBits kPi = Value(0xC90FDAA22168C235, -62);
constexpr ExtendedBits kHalfPi = Value(0xC90FDAA22168C235, -63);
constexpr ExtendedBits kLn2 = Value(0xB17217F7D1CF79AC, -64);
constexpr ExtendedBits kLog10Of2 = Value(0x9A209A84FBCFF799, -65);

struct Row {
    const char* name;
    std::function<Result()> step;
    ExtendedBits value;
    std::uint16_t status;
};

void ExpectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const Result r = row.step();
        EXPECT_EQ(r.value, row.value) << row.name;
        EXPECT_EQ(r.status, row.status) << row.name;
    }
}

// Arguments whose true result lies within about 2^-20 units of the last
// place of a halfway point between two 80-bit values, found by a search
// over random arguments. The expected values are the nearest 80-bit values
// to the true results, from tools/trig_reference.py (exact rational
// arithmetic) for the trigonometric ones and from an independent 400-bit
// computation for the others. A step that rounds anything short of the
// exact value gets some of these wrong: the x87's own instructions miss six
// of the fourteen by one unit.
TEST(Transcendental, CorrectlyRoundedAtHardCases) {
    ExpectRows({
        {"sin 0x920345BA4C6D344Ep-64", [] { return Sine(Value(0x920345BA4C6D344E, -64)); },
         Value(0x8A39521DF1F8F1C0, -64), kInexact},
        {"sin 0x8B617FD33CEF937Ep-63", [] { return Sine(Value(0x8B617FD33CEF937E, -63)); },
         Value(0xE2D8FFC1CBB5F35E, -64), kInexact},
        {"cos 0xA0917A674B50855Cp-62", [] { return Cosine(Value(0xA0917A674B50855C, -62)); },
         Negative(0xCE71EEA0B3133099, -64), kInexact},
        {"cos 0x83DB51872AD783ADp-64", [] { return Cosine(Value(0x83DB51872AD783AD, -64)); },
         Value(0xDEC9657C91C72AB5, -64), kInexact},
        {"tan 0xA71DEBFB4517F06Cp-62", [] { return Tangent(Value(0xA71DEBFB4517F06C, -62)); },
         Negative(0x96211E9286C8D457, -64), kInexact},
        {"tan 0x88FD03143C09D39Bp-64", [] { return Tangent(Value(0x88FD03143C09D39B, -64)); },
         Value(0x97C1ED23D9C1B34E, -64), kInexact},
        {"ln2 * log2 0xCD92B79FE64DBA22p-78",
         [] { return YLog2X(kLn2, Value(0xCD92B79FE64DBA22, -78)); },
         Negative(0x9EC6650D28C806F1, -60), kInexact},
        {"ln2 * log2 0xECA1165D39812BBEp-76",
         [] { return YLog2X(kLn2, Value(0xECA1165D39812BBE, -76)); },
         Negative(0x8657DAF5EAAFC0D1, -60), kInexact},
        {"lg2 * log2 0xF4ED4F49D4DC9316p-90",
         [] { return YLog2X(kLog10Of2, Value(0xF4ED4F49D4DC9316, -90)); },
         Negative(0xFB124B5EF8FD08CA, -61), kInexact},
        {"lg2 * log2 0xA197E50EE6328E15p-68",
         [] { return YLog2X(kLog10Of2, Value(0xA197E50EE6328E15, -68)); },
         Negative(0xB3B430E65A6566F4, -63), kInexact},
        {"2^x - 1 of 0xD83196EB2BF0BF3Fp-66",
         [] { return TwoToTheMinusOne(Value(0xD83196EB2BF0BF3F, -66)); },
         Value(0xA15FC1FD73E923A8, -66), kInexact},
        {"2^x - 1 of -0x89010A896F273350p-66",
         [] { return TwoToTheMinusOne(Negative(0x89010A896F273350, -66)); },
         Negative(0xB563209CE496A2E4, -67), kInexact},
        {"atan 0x878128CA4C1BAD97p-63",
         [] { return ArcTangent2(Value(0x878128CA4C1BAD97, -63), kOne); },
         Value(0xD059CB82E545736A, -64), kInexact},
        {"atan 0x825821C2F6C697A0p-66",
         [] { return ArcTangent2(Value(0x825821C2F6C697A0, -66), kOne); },
         Value(0x81A5A5B73B3E4CEF, -66), kInexact},
    });
}

// The value nearest pi lies just above pi, and the one nearest pi/2 just
// above pi/2: the true functions of those arguments, not of pi itself.
TEST(Transcendental, ArgumentsNearestPiAndHalfPi) {
    ExpectRows({
        {"sin pi", [] { return Sine(kPi); }, Negative(0xECE675D1FC8F8CBB, -128), kInexact},
        {"cos pi", [] { return Cosine(kPi); }, kMinusOne, kInexact},
        {"cos pi/2", [] { return Cosine(kHalfPi); }, Negative(0xECE675D1FC8F8CBB, -129), kInexact},
        {"tan pi/2", [] { return Tangent(kHalfPi); }, Negative(0x8A51E04DAABDA35F, 2), kInexact},
        {"atan2(0, -1) is pi", [] { return ArcTangent2(kZero, kMinusOne); }, kPi, kInexact},
    });
}

TEST(Transcendental, SpecialOperandsOfOneArgument) {
    ExpectRows({
        {"sin inf", [] { return Sine(kInfinity); }, kIndefinite, kInvalid},
        {"cos -inf", [] { return Cosine(kMinusInfinity); }, kIndefinite, kInvalid},
        {"tan inf", [] { return Tangent(kInfinity); }, kIndefinite, kInvalid},
        {"tan SNaN", [] { return Tangent(kSignallingNaN); }, Fields(0x7FFF, 0xE000000000000000),
         kInvalid},
        {"sin QNaN", [] { return Sine(kQuietNaN); }, kQuietNaN, 0},
        {"cos unnormal", [] { return Cosine(kUnnormal); }, kIndefinite, kInvalid},
        {"2^x - 1 unnormal", [] { return TwoToTheMinusOne(kUnnormal); }, kIndefinite, kInvalid},
        {"sin -0", [] { return Sine(kNegativeZero); }, kNegativeZero, 0},
        {"tan -0", [] { return Tangent(kNegativeZero); }, kNegativeZero, 0},
        {"cos -0", [] { return Cosine(kNegativeZero); }, kOne, 0},
        {"2^x - 1 of -0", [] { return TwoToTheMinusOne(kNegativeZero); }, kNegativeZero, 0},
        {"2^x - 1 of inf", [] { return TwoToTheMinusOne(kInfinity); }, kInfinity, 0},
        {"2^x - 1 of -inf", [] { return TwoToTheMinusOne(kMinusInfinity); }, kMinusOne, 0},
        {"2^x - 1 of 1", [] { return TwoToTheMinusOne(kOne); }, kOne, 0},
        {"2^x - 1 of -1", [] { return TwoToTheMinusOne(kMinusOne); },
         Negative(0x8000000000000000, -64), 0},
        // Denormal operands: the flag, and an underflow where the result
        // stays below the normal range.
        {"sin denormal", [] { return Sine(kDenormal32); }, kDenormal32,
         kUnderflow | kDenormal | kInexact},
        {"cos denormal", [] { return Cosine(kDenormal32); }, kOne, kDenormal | kInexact},
        {"sin pseudo-denormal", [] { return Sine(kPseudoDenormal); },
         Fields(0x0001, 0x8000000000000001), kDenormal | kInexact},
        // Tiny only before rounding: the x87 judges tininess after it.
        {"sin of the smallest normal", [] { return Sine(kMinNormal); }, kMinNormal, kInexact},
        {"2^x - 1 of the smallest normal", [] { return TwoToTheMinusOne(kMinNormal); },
         Fields(0x0000, 0x58B90BFBE8E7BCD6), kUnderflow | kInexact},
    });
}

TEST(Transcendental, SpecialOperandsOfTheLogarithm) {
    ExpectRows({
        // log2(0) = -inf: a finite y divides by zero, an infinite one does not
        {"1 * log2 0", [] { return YLog2X(kOne, kZero); }, kMinusInfinity, kZeroDivide},
        {"-1 * log2 -0", [] { return YLog2X(kMinusOne, kNegativeZero); }, kInfinity, kZeroDivide},
        {"denormal * log2 0", [] { return YLog2X(kDenormal32, kZero); }, kMinusInfinity,
         kZeroDivide},
        {"inf * log2 -0", [] { return YLog2X(kInfinity, kNegativeZero); }, kMinusInfinity, 0},
        {"0 * log2 0", [] { return YLog2X(kZero, kZero); }, kIndefinite, kInvalid},
        {"0 * log2 inf", [] { return YLog2X(kZero, kInfinity); }, kIndefinite, kInvalid},
        {"inf * log2 1", [] { return YLog2X(kInfinity, kOne); }, kIndefinite, kInvalid},
        {"1 * log2 -1", [] { return YLog2X(kOne, kMinusOne); }, kIndefinite, kInvalid},
        {"1 * log2 -denormal", [] { return YLog2X(kOne, Fields(0x8000, 0x20)); }, kIndefinite,
         kInvalid},
        {"ln2 * log2 -inf", [] { return YLog2X(kLn2, kMinusInfinity); }, kIndefinite, kInvalid},
        {"-inf * log2 0.5", [] { return YLog2X(kMinusInfinity, Value(1ull << 63, -64)); },
         kInfinity, 0},
        {"-1 * log2 inf", [] { return YLog2X(kMinusOne, kInfinity); }, kMinusInfinity, 0},
        // Signed zeros: y times log2(x) with log2(1) = +0
        {"-1 * log2 1", [] { return YLog2X(kMinusOne, kOne); }, kNegativeZero, 0},
        {"-0 * log2 0.5", [] { return YLog2X(kNegativeZero, Value(1ull << 63, -64)); }, kZero, 0},
        {"0 * log2 denormal", [] { return YLog2X(kZero, kDenormal32); }, kNegativeZero, kDenormal},
        // Exact products where x is a power of two (the x87 calls them
        // inexact; they are not).
        {"ln2 * log2 8", [] { return YLog2X(kLn2, Value(1ull << 63, -60)); },
         Value(0x851591F9DD5B9B41, -62), 0},
        // 7 ln2 and 9 ln2 lie halfway between two 80-bit values: to even
        {"ln2 * log2 2^7", [] { return YLog2X(kLn2, Value(1ull << 63, -56)); },
         Value(0x9B43D4F8D7958A76, -61), kInexact},
        {"ln2 * log2 2^9", [] { return YLog2X(kLn2, Value(1ull << 63, -54)); },
         Value(0xC7A05AF6CC0968E2, -61), kInexact},
        {"-3 * log2 2^-4",
         [] { return YLog2X(Negative(0xC000000000000000, -62), Value(1ull << 63, -67)); },
         Value(0xC000000000000000, -60), 0},
        {"denormal * log2 2", [] { return YLog2X(kDenormal32, Value(1ull << 63, -62)); },
         kDenormal32, kDenormal},
        {"largest * log2 largest", [] { return YLog2X(kLargest, kLargest); }, kInfinity,
         kOverflow | kInexact},
        {"QNaN * log2 SNaN", [] { return YLog2X(kQuietNaN, Fields(0x7FFF, 0xBFFFFFFFFFFFFFFF)); },
         kQuietNaN, kInvalid},
        {"two quiet NaNs: the larger significand",
         [] {
             return YLog2X(Fields(0x7FFF, 0xC000000000000001), Fields(0xFFFF, 0xC000000000000002));
         },
         Fields(0xFFFF, 0xC000000000000002), 0},
        {"unnormal * log2 QNaN", [] { return YLog2X(kUnnormal, kQuietNaN); }, kIndefinite,
         kInvalid},
    });
}

TEST(Transcendental, SpecialOperandsOfTheArcTangent) {
    const ExtendedBits quarterPi = Value(0xC90FDAA22168C235, -64);
    const ExtendedBits threeQuartersPi = Value(0x96CBE3F9990E91A8, -62);
    ExpectRows({
        {"atan2(0, -0)", [] { return ArcTangent2(kZero, kNegativeZero); }, kPi, kInexact},
        {"atan2(-0, -0)", [] { return ArcTangent2(kNegativeZero, kNegativeZero); },
         Negative(0xC90FDAA22168C235, -62), kInexact},
        {"atan2(0, 0)", [] { return ArcTangent2(kZero, kZero); }, kZero, 0},
        {"atan2(-0, 0)", [] { return ArcTangent2(kNegativeZero, kZero); }, kNegativeZero, 0},
        {"atan2(1, 0)", [] { return ArcTangent2(kOne, kZero); }, kHalfPi, kInexact},
        {"atan2(inf, -inf)", [] { return ArcTangent2(kInfinity, kMinusInfinity); }, threeQuartersPi,
         kInexact},
        {"atan2(-inf, inf)", [] { return ArcTangent2(kMinusInfinity, kInfinity); },
         Negative(0xC90FDAA22168C235, -64), kInexact},
        {"atan2(inf, inf)", [] { return ArcTangent2(kInfinity, kInfinity); }, quarterPi, kInexact},
        {"atan2(1, inf)", [] { return ArcTangent2(kOne, kInfinity); }, kZero, 0},
        {"atan2(-1, -inf)", [] { return ArcTangent2(kMinusOne, kMinusInfinity); },
         Negative(0xC90FDAA22168C235, -62), kInexact},
        {"atan2(denormal, 1)", [] { return ArcTangent2(kDenormal32, kOne); }, kDenormal32,
         kUnderflow | kDenormal | kInexact},
        {"atan2(smallest normal, largest)", [] { return ArcTangent2(kMinNormal, kLargest); }, kZero,
         kUnderflow | kInexact},
        {"atan2(SNaN, 1)", [] { return ArcTangent2(kSignallingNaN, kOne); },
         Fields(0x7FFF, 0xE000000000000000), kInvalid},
        {"atan2 of NaNs that tie: the positive one",
         [] {
             return ArcTangent2(Fields(0xFFFF, 0xC000000000000005),
                                Fields(0x7FFF, 0xC000000000000005));
         },
         Fields(0x7FFF, 0xC000000000000005), 0},
    });
}

// Fitting a result into the 80-bit range narrows MPFR's exponent range for
// a moment; whoever else uses MPFR in the thread gets its own range back.
TEST(Transcendental, LeavesMpfrsExponentRangeAsItWas) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    YLog2X(kLargest, kLargest);
    ArcTangent2(kMinNormal, kLargest);
    Sine(Value(0x8000000000000000, 16000));
    EXPECT_EQ(mpfr_get_emin(), emin);
    EXPECT_EQ(mpfr_get_emax(), emax);
}

#if defined(__x86_64__)
// Over a grid of special and ordinary operands, the steps raise exactly the
// fault and denormal flags the processor's instructions raise, and give the
// same bits wherever the true result is exact (a NaN, an infinity, a zero,
// a power of two's logarithm). Only the last bits of inexact results, and
// whether an exact result counts as inexact, may differ.
TEST(Transcendental, SameFlagsAsTheInstructionsOverSpecialOperands) {
    const ExtendedBits grid[] = {
        kZero,
        kNegativeZero,
        kInfinity,
        kMinusInfinity,
        kQuietNaN,
        kSignallingNaN,
        Fields(0xFFFF, 0xC000000000000007),
        kDenormal32,
        Fields(0x8000, 0x20),
        kMinNormal,
        kPseudoDenormal,
        kUnnormal,
        kOne,
        kMinusOne,
        Value(1ull << 63, -64),
        Value(1ull << 63, -60),
        Value(0xC000000000000000, -62),
        kLn2,
        kLargest,
        Value(0x8000000000000000, 40),
    };
    const std::uint16_t compared = kInvalid | kZeroDivide | kOverflow | kDenormal;
    const auto check = [&](const char* name, x87::Step ins, Result ours,
                           std::initializer_list<ExtendedBits> operands) {
        std::ostringstream where;
        where << name;
        for (const ExtendedBits& b : operands) {
            where << " " << b;
        }
        EXPECT_EQ(ins.status & compared, ours.status & compared) << where.str();
        if ((ours.status & kInexact) == 0) {
            EXPECT_EQ(x87::FieldsOfRegister(ins.value), ours.value) << where.str();
        }
    };
    const auto ld = [](ExtendedBits b) { return x87::RegisterOfFields(b); };
    const std::uint16_t savedControl = x87::ControlWord();
    x87::SetControlWord(x87::kAllMasked | x87::kPrecision64 | x87::kRoundNearest);
    for (const ExtendedBits& a : grid) {
        check("sin", x87::instruction::Sine(ld(a)), Sine(a), {a});
        check("cos", x87::instruction::Cosine(ld(a)), Cosine(a), {a});
        check("tan", x87::instruction::Tangent(ld(a)), Tangent(a), {a});
        const bool withinOne = a.BiasedExponent() < 0x3FFF ||
                               (a.BiasedExponent() == 0x3FFF && a.Significand == 1ull << 63);
        if (withinOne || a.BiasedExponent() == 0x7FFF) { // f2xm1 takes |f| <= 1
            check("f2xm1", x87::instruction::TwoToTheMinusOne(ld(a)), TwoToTheMinusOne(a), {a});
        }
        for (const ExtendedBits& b : grid) {
            check("fyl2x", x87::instruction::YLog2X(ld(a), ld(b)), YLog2X(a, b), {a, b});
            check("fpatan", x87::instruction::ArcTangent2(ld(a), ld(b)), ArcTangent2(a, b), {a, b});
        }
    }
    x87::SetControlWord(savedControl);
}
#endif

} // namespace
} // namespace scicalc
