// SPDX-License-Identifier: GPL-3.0-or-later
// The primitives against the calculator's table of edge cases: faults by
// kind and message, results by exact value where the steps fix them and by
// their 15-digit display text where the last bits are free.

#include "Bits.h"
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"
#include "tests/support/Float80.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/WideLiterals.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

using testkit::BitsOf;
using testkit::IsNegativeZero;
using testkit::OutcomeOf;

// 0xC90FDAA22168C235 times 2^-63 is about 1.5708. Halving a binary number only lowers its
// exponent, so this constant has the same significand as the 80-bit pi and can be compared exactly
// with what ArcCosineOf(0) returns.
constexpr Extended kHalfPi =
    BinaryValue(0xC90FDAA22168C235, -63); // nearest pi/2, as nearest pi halved

class Primitives : public ::testing::Test {
protected:
    // Every test starts from the default environment, so a result cannot depend on rounding or
    // flags that earlier work left behind.
    void SetUp() override { ResetFloatEnvironment(); }
    // Some tests raise faults on purpose; resetting here too keeps their leftovers away from tests
    // that do not use this fixture.
    void TearDown() override { ResetFloatEnvironment(); }
};

struct FaultRow {
    const char* name;
    // Stored as a callable so that nothing runs while the table is built. The fault must be raised
    // inside OutcomeOf, which turns it into a kind and a message.
    std::function<void()> operation;
    const char* kind;
    const char* message;
};

TEST_F(Primitives, EdgeCaseFaults) {
    using namespace testkit;
    // Several rows sit just past a limit. The largest 80-bit value is just under 2^16384, whose
    // natural logarithm is about 11356.5234, so ExpOf(11356.524) overflows while ExpOf(11356)
    // still has a result in the next table. Either zero given to a logarithm is a zero divide, but
    // a negative number is an invalid operation, however small. For the arc functions an argument
    // slightly above 1 is invalid, whereas 1E3000 overflows first, because its square would be
    // 1E6000.
    const FaultRow rows[] = {
        {"SquareRootOf(-1)", [] { SquareRootOf(-1.0L); }, "EInvalidOp", kInvalidOpMessage},
        {"SquareRootOf(-denormal)", [] { SquareRootOf(-BinaryValue(0x1, -16440)); }, "EInvalidOp",
         kInvalidOpMessage},
        {"NaturalLogOf(0)", [] { NaturalLogOf(0.0L); }, "EZeroDivide", kZeroDivideMessage},
        {"NaturalLogOf(-0)", [] { NaturalLogOf(-0.0L); }, "EZeroDivide", kZeroDivideMessage},
        {"CommonLogOf(-0)", [] { CommonLogOf(-0.0L); }, "EZeroDivide", kZeroDivideMessage},
        {"CommonLogOf(-10)", [] { CommonLogOf(-10.0L); }, "EInvalidOp", kInvalidOpMessage},
        {"NaturalLogOf(-1E-4000)", [] { NaturalLogOf(-DecimalValue("1E-4000")); }, "EInvalidOp",
         kInvalidOpMessage},
        {"ExpOf(11357)", [] { ExpOf(11357.0L); }, "EOverflow", kOverflowMessage},
        {"ExpOf(11356.524)", [] { ExpOf(11356.524L); }, "EOverflow", kOverflowMessage},
        {"ExpOf(1E4932)", [] { ExpOf(DecimalValue("1E4932")); }, "EOverflow", kOverflowMessage},
        {"ArcSineOf(1.0000001)", [] { ArcSineOf(1.0000001L); }, "EInvalidOp", kInvalidOpMessage},
        {"ArcSineOf(-1.0000001)", [] { ArcSineOf(-1.0000001L); }, "EInvalidOp", kInvalidOpMessage},
        {"ArcCosineOf(1.0000001)", [] { ArcCosineOf(1.0000001L); }, "EInvalidOp",
         kInvalidOpMessage},
        {"ArcCosineOf(-1.0000001)", [] { ArcCosineOf(-1.0000001L); }, "EInvalidOp",
         kInvalidOpMessage},
        {"ArcSineOf(1E3000)", [] { ArcSineOf(DecimalValue("1E3000")); }, "EOverflow",
         kOverflowMessage},
        {"RoundToInt64(2^63)", [] { RoundToInt64(BinaryValue(0x1, 63)); }, "EInvalidOp",
         kInvalidOpMessage},
        {"RoundToInt64(-2^63 - 1)", [] { RoundToInt64(-BinaryValue(0x8000000000000001, 0)); },
         "EInvalidOp", kInvalidOpMessage},
        {"RoundToInt64(1E30)", [] { RoundToInt64(1E30L); }, "EInvalidOp", kInvalidOpMessage},
        // 2^63 - 0.5 is a tie whose even neighbour is 2^63 itself
        {"RoundToInt64(2^63 - 0.5)", [] { RoundToInt64(BinaryValue(0xFFFFFFFFFFFFFFFF, -1)); },
         "EInvalidOp", kInvalidOpMessage},
        // the product of the first step overflows before any square root
        {"ArcCosineOf(1E3000)", [] { ArcCosineOf(DecimalValue("1E3000")); }, "EOverflow",
         kOverflowMessage},
    };
    for (const auto& row : rows) {
        // The previous row ended in a fault, so the environment is put back before each row and
        // not just once per test.
        ResetFloatEnvironment();
        const auto outcome = OutcomeOf(row.operation);
        EXPECT_EQ(outcome.kind, row.kind) << row.name;
        EXPECT_EQ(outcome.message, row.message) << row.name;
    }
}

struct ShownRow {
    const char* name;
    std::function<Extended()> operation;
    std::string shown; // NumberToText of the result
};

TEST_F(Primitives, EdgeCaseResultsAsTheDisplayShowsThem) {
    const ShownRow rows[] = {
        {"SquareRootOf(2)", [] { return SquareRootOf(2.0L); }, testing::probe::SquareRootOfTwo()},
        {"CommonLogOf(1000)", [] { return CommonLogOf(1000.0L); }, "3"},
        {"CommonLogOf(1E-300)", [] { return CommonLogOf(1E-300L); }, "-300"},
        {"NaturalLogOf(10)", [] { return NaturalLogOf(10.0L); },
         testing::ShownAs("2,302585092994045684017991")},
        {"ExpOf(1)", [] { return ExpOf(1.0L); }, testing::probe::E()},
        {"ExpOf(-1)", [] { return ExpOf(-1.0L); }, testing::ShownAs("0,3678794411714423215955238")},
        // 2 to the power 11356 x log2(e), that product rounded to 64 bits.
        {"ExpOf(11356)", [] { return ExpOf(11356.0L); },
         testing::ShownAs("7,049145799985665663670729E4931")},
        {"ArcTangentOf(1)", [] { return ArcTangentOf(1.0L); },
         testing::ShownAs("0,7853981633974483096156608")},
        {"ArcTangentOf(-1E4000)", [] { return ArcTangentOf(-DecimalValue("1E4000")); },
         testing::ShownAs("-1,570796326794896619231322")},
        {"ArcSineOf(0.5)", [] { return ArcSineOf(0.5L); },
         testing::ShownAs("0,5235987755982988730771072")},
        {"ArcCosineOf(0.5)", [] { return ArcCosineOf(0.5L); },
         testing::ShownAs("1,047197551196597746154214")},
        {"ArcCosineOf(-0.5)", [] { return ArcCosineOf(-0.5L); },
         testing::ShownAs("2,094395102393195492308429")},
        {"SineOf(pi / 6)", [] { return SineOf(Divide(Pi(), 6.0L)); }, "0,5"},
        {"CosineOf(pi / 3)", [] { return CosineOf(Divide(Pi(), 3.0L)); }, "0,5"},
        {"TangentOf(pi / 4)", [] { return TangentOf(Divide(Pi(), 4.0L)); }, "1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NumberToText(row.operation()), row.shown) << row.name;
    }
}

TEST_F(Primitives, ExactResults) {
    // The same value as kHalfPi, written as raw fields: 0x3FFF is the exponent bias, meaning 2^0,
    // and the significand carries its leading 1 explicitly.
    const testkit::Bits80 halfPi{0x3FFF, 0xC90FDAA22168C235};
    EXPECT_EQ(BitsOf(ArcSineOf(1.0L)), halfPi);
    // 0xBFFF is 0x3FFF with the sign bit 0x8000 added, so only the sign may differ from the
    // positive case.
    EXPECT_EQ(BitsOf(ArcSineOf(-1.0L)), (testkit::Bits80{0xBFFF, halfPi.significand}));
    // Compared as bits because 0 and -0 are equal as numbers; a negative zero would pass a plain
    // comparison.
    EXPECT_EQ(BitsOf(ArcCosineOf(1.0L)), BitsOf(0.0L));
    EXPECT_EQ(ArcCosineOf(-1.0L), Pi());
    EXPECT_EQ(ArcCosineOf(0.0L), kHalfPi);
    EXPECT_EQ(BitsOf(NaturalLogOf(1.0L)), BitsOf(0.0L));
    EXPECT_EQ(BitsOf(CommonLogOf(1.0L)), BitsOf(0.0L));
    EXPECT_EQ(ExpOf(0.0L), 1.0L);
    // e^-12000 is about 10^-5212, far below the smallest denormal of about 10^-4951, so the result
    // is zero and no fault is raised.
    EXPECT_EQ(ExpOf(-12000.0L), 0.0L);
    EXPECT_EQ(ExpOf(-DecimalValue("1E4000")), 0.0L);
    // e^-11380 is about 10^-4942, between the smallest denormal and the smallest normal number of
    // about 10^-4932. The result must therefore be denormal and not flushed to zero.
    const Extended tiny = ExpOf(-11380.0L); // below the normal range, above zero
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, testing::kSmallestNormal);

    EXPECT_EQ(IntegerPartOf(2.7L), 2.0L);
    EXPECT_EQ(IntegerPartOf(-2.7L), -2.0L);
    EXPECT_TRUE(IsNegativeZero(IntegerPartOf(-0.5L)));
    // Halves at the top of the significand: 2^63 - 0.5 and -(2^62 + 0.5).
    EXPECT_EQ(IntegerPartOf(BinaryValue(0xFFFFFFFFFFFFFFFF, -1)),
              BinaryValue(0x7FFFFFFFFFFFFFFF, 0));
    // The half is dropped toward zero, so the magnitude shrinks to 2^62; rounding down would give
    // -(2^62 + 1).
    EXPECT_EQ(IntegerPartOf(-BinaryValue(0x8000000000000001, -1)), -0x1p62L);
    // A number this large has no fraction bits and must come back unchanged, which also rules out
    // a detour through a 64-bit integer.
    EXPECT_EQ(IntegerPartOf(DecimalValue("1E4000")), DecimalValue("1E4000"));
    // Negative zero is the one input with a negative sign that the square root accepts, and it
    // keeps that sign.
    EXPECT_TRUE(IsNegativeZero(SquareRootOf(-0.0L)));
}

// IntegerPartOf changes the rounding for its one step: the control word is
// the same afterwards, and rounding to nearest is in force again.
TEST_F(Primitives, IntegerPartRestoresTheRounding) {
    const std::uint16_t before = x87::ControlWord();
    // -2.7 tells truncation apart from two other modes: rounding to nearest or down would both
    // give -3.
    EXPECT_EQ(IntegerPartOf(-2.7L), -2.0L);
    EXPECT_EQ(x87::ControlWord(), before);
    // If truncation were still in force this would give 2.
    EXPECT_EQ(RoundToInt64(2.7L), 3);
    EXPECT_TRUE(FloatEnvironmentIsDefault());
}

TEST_F(Primitives, RoundToInt64TiesToEven) {
    // The pair 2.5 and 3.5 separates ties-to-even from rounding halves up, which would give 3 and
    // 4. The large values test both ends of the range: -2^63 fits exactly, while the largest
    // positive result is 2^63 - 1.
    const struct {
        Extended x;
        std::int64_t rounded;
    } rows[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-0.5L, 0},
        {2.7L, 3},
        {BinaryValue(0x7FFFFFFFFFFFFFFF, 0), INT64_MAX},
        {-BinaryValue(0x1, 63), INT64_MIN},
        {BinaryValue(0xFFFFFFFFFFFFFFFD, -1), 9223372036854775806}, // 2^63 - 1.5: a tie, to even
        {-BinaryValue(0xFFFFFFFFFFFFFFFF, -1), INT64_MIN}, // -2^63 + 0.5: a tie, to even, in range
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RoundToInt64(row.x), row.rounded) << NumberToText(row.x);
    }
}

// The trigonometric functions work on the 80-bit argument itself: no
// snapping to the exact values at multiples of 90 degrees.
TEST_F(Primitives, TrigonometryNearMultiplesOfNinetyDegrees) {
    // The 80-bit pi is about 5E-20 larger than the true one, so its sine is about -5E-20. The
    // bounds leave room for the last bits but reject an exact 0.
    const Extended sinePi = SineOf(Pi());
    EXPECT_LT(sinePi, -1E-20L);
    EXPECT_GT(sinePi, -1E-19L);
    const Extended cosineHalfPi = CosineOf(kHalfPi);
    EXPECT_LT(cosineHalfPi, -1E-20L);
    EXPECT_GT(cosineHalfPi, -1E-19L);
    // The cosine here is about -2.5E-20 and the sine is 1, so the tangent is about -4E19.
    const Extended tangentHalfPi = TangentOf(kHalfPi); // large, negative, no fault
    EXPECT_LT(tangentHalfPi, -1E19L);
    EXPECT_GT(tangentHalfPi, -1E20L);
    EXPECT_TRUE(IsNegativeZero(SineOf(-0.0L)));
    EXPECT_TRUE(IsNegativeZero(TangentOf(-0.0L)));
    EXPECT_EQ(CosineOf(0.0L), 1.0L);
}

} // namespace
} // namespace scicalc
