// SPDX-License-Identifier: GPL-3.0-or-later
// x to the y: the whole-exponent branch by repeated squaring, the zero-base
// branch, the logarithmic branch, and the two places where a negative whole
// exponent is mended (a tiny true result, an underflowed power).

#include "Bits.h"
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/WideLiterals.h"

#include <cfloat>
#include <functional>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

using testkit::BitsOf;
using testkit::IsNegativeZero;
using testkit::OutcomeOf;

class Power : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    void TearDown() override { ResetFloatEnvironment(); }
};

TEST_F(Power, ExactResults) {
    const struct {
        Extended base, exponent, result;
    } rows[] = {
        {2.0L, 10.0L, 1024.0L},
        {2.0L, -2.0L, 0.25L},
        {-2.0L, 3.0L, -8.0L},
        {-2.0L, -3.0L, -0.125L},
        {-3.0L, 4.0L, 81.0L},
        {5.0L, 0.0L, 1.0L},
        {0.0L, 0.0L, 1.0L},
        {-0.0L, -0.0L, 1.0L},
        {0.0L, 5.0L, 0.0L},
        {10.0L, 27.0L, BinaryValue(0x6765C793FA10079D, 27)}, // 1E27: every partial product exact
        {2.0L, 16383.0L, BinaryValue(0x1, 16383)},
        {2.0L, -16445.0L, BinaryValue(0x1, -16445)}, // the smallest denormal, by powers of 1/2
        {1.0L, 2147483647.0L, 1.0L},
        {-1.0L, 2147483647.0L, -1.0L},
        {-1.0L, -2147483647.0L, -1.0L},
        {1.0L, 4294967296.0L, 1.0L}, // beyond 32 bits: through the logarithm
        {4.0L, 0.5L, 2.0L},
    };
    for (const auto& row : rows) {
        const Extended result = PowerOf(row.base, row.exponent);
        EXPECT_EQ(BitsOf(result), BitsOf(row.result))
            << NumberToText(row.base) << " ^ " << NumberToText(row.exponent);
    }
}

TEST_F(Power, ResultsAsTheDisplayShowsThem) {
    EXPECT_EQ(NumberToText(PowerOf(2.0L, 0.5L)), testing::probe::SquareRootOfTwo());
    EXPECT_EQ(NumberToText(PowerOf(10.0L, 2.5L)), testing::ShownAs("316,2277660168379331998894"));
    EXPECT_EQ(NumberToText(PowerOf(10.0L, -0.5L)), testing::ShownAs("0,3162277660168379331998894"));
}

TEST_F(Power, ZeroBaseWithoutAWholeExponentIsTheBaseItself) {
    EXPECT_EQ(BitsOf(PowerOf(0.0L, -0.5L)), BitsOf(0.0L));
    EXPECT_TRUE(IsNegativeZero(PowerOf(-0.0L, 0.5L)));
    EXPECT_TRUE(IsNegativeZero(PowerOf(-0.0L, -DecimalValue("1E4000"))));
    EXPECT_EQ(BitsOf(PowerOf(0.0L, 4294967296.0L)), BitsOf(0.0L));
}

TEST_F(Power, Faults) {
    using namespace testkit;
    const struct {
        const char* name;
        Extended base, exponent;
        const char* kind;
        const char* message;
    } rows[] = {
        {"(-2)^0.5", -2.0L, 0.5L, "EInvalidOp", kInvalidOpMessage},
        {"(-2)^4294967296", -2.0L, 4294967296.0L, "EInvalidOp", kInvalidOpMessage},
        {"(-2)^-2147483648", -2.0L, -2147483648.0L, "EInvalidOp", kInvalidOpMessage},
        {"0^-1", 0.0L, -1.0L, "EZeroDivide", kZeroDivideMessage},
        {"(-0)^-3", -0.0L, -3.0L, "EZeroDivide", kZeroDivideMessage},
        {"10^5000", 10.0L, 5000.0L, "EOverflow", kOverflowMessage},
        {"(-10)^4933", -10.0L, 4933.0L, "EOverflow", kOverflowMessage},
        {"10^5000.5", 10.0L, 5000.5L, "EOverflow", kOverflowMessage},
        {"2^1E4000", 2.0L, DecimalValue("1E4000"), "EOverflow", kOverflowMessage},
        {"2^2147483648", 2.0L, 2147483648.0L, "EOverflow", kOverflowMessage},
        {"(1E-3000)^-2", DecimalValue("1E-3000"), -2.0L, "EOverflow", kOverflowMessage},
        {"denormal^-1", BinaryValue(0x1, -16400), -1.0L, "EOverflow", kOverflowMessage},
        {"(1E-4000)^-1.5", DecimalValue("1E-4000"), -1.5L, "EOverflow", kOverflowMessage},
    };
    for (const auto& row : rows) {
        ResetFloatEnvironment();
        const auto outcome = OutcomeOf([&] { PowerOf(row.base, row.exponent); });
        EXPECT_EQ(outcome.kind, row.kind) << row.name;
        EXPECT_EQ(outcome.message, row.message) << row.name;
    }
}

// A negative whole power whose true value is merely tiny comes out as that
// tiny value (a denormal or zero), not as an overflow of base^|n|.
TEST_F(Power, TinyNegativeWholePowersUnderflowQuietly) {
    EXPECT_EQ(BitsOf(PowerOf(10.0L, -5000.0L)), BitsOf(0.0L));
    EXPECT_EQ(BitsOf(PowerOf(10.0L, -5000.5L)), BitsOf(0.0L)); // the logarithmic branch agrees
    EXPECT_EQ(BitsOf(PowerOf(2.0L, -20000.0L)), BitsOf(0.0L));
    EXPECT_EQ(PowerOf(2.0L, -16400.0L), BinaryValue(0x1, -16400)); // exact denormal through 1/2
    EXPECT_TRUE(IsNegativeZero(PowerOf(-10.0L, -5001.0L)));
    EXPECT_EQ(BitsOf(PowerOf(DecimalValue("1E3000"), -2.0L)), BitsOf(0.0L)); // 1E-6000
    // Where nothing overflows, the reciprocal of the power stays the result.
    EXPECT_EQ(PowerOf(10.0L, -3.0L), x87::Div(1, 1000));
    EXPECT_EQ(NumberToText(PowerOf(10.0L, -4000.0L)), "1E-4000");
}

TEST_F(Power, FaultLeavesTheEnvironmentReadyForTheNext) {
    EXPECT_THROW(PowerOf(10.0L, 5000.0L), EOverflow);
    ResetFloatEnvironment();
    EXPECT_TRUE(FloatEnvironmentIsDefault());
    EXPECT_EQ(PowerOf(2.0L, 10.0L), 1024.0L);
}

} // namespace
} // namespace scicalc
