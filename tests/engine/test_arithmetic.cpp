// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bits.h"
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/Float80.h"
#include "tests/support/WideLiterals.h"

#include <functional>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

using testing::kLargest;
using testing::kSmallestNormal;
using testkit::BitsOf;
using testkit::OutcomeOf;

class Arithmetic : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    void TearDown() override { ResetFloatEnvironment(); }
};

struct FaultCase {
    const char* name;
    std::function<Extended()> operation;
    const char* kind;
    const char* message;
};

// Literal arguments on purpose: with optimisation on, nothing may fold these
// into constants and lose the fault.
TEST_F(Arithmetic, FaultsCarryTheirKindAndMessage) {
    const FaultCase cases[] = {
        {"1 / 0", [] { return Divide(1.0L, 0.0L); }, "EZeroDivide", testkit::kZeroDivideMessage},
        {"-1 / -0", [] { return Divide(-1.0L, -0.0L); }, "EZeroDivide",
         testkit::kZeroDivideMessage},
        {"0 / 0", [] { return Divide(0.0L, 0.0L); }, "EInvalidOp", testkit::kInvalidOpMessage},
        {"1E4000 * 1E4000", [] { return Multiply(DecimalValue("1E4000"), DecimalValue("1E4000")); },
         "EOverflow", testkit::kOverflowMessage},
        {"max + max", [] { return Add(kLargest, kLargest); }, "EOverflow",
         testkit::kOverflowMessage},
        {"-max - max", [] { return Subtract(-kLargest, kLargest); }, "EOverflow",
         testkit::kOverflowMessage},
        {"1E4000 / 1E-4000", [] { return Divide(DecimalValue("1E4000"), DecimalValue("1E-4000")); },
         "EOverflow", testkit::kOverflowMessage},
        {"sqrt(-1)", [] { return SquareRootOf(-1.0L); }, "EInvalidOp", testkit::kInvalidOpMessage},
    };
    for (const auto& c : cases) {
        ResetFloatEnvironment();
        const auto outcome = OutcomeOf(c.operation);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
}

TEST_F(Arithmetic, SilentConditionsGiveTheirRoundedResult) {
    EXPECT_EQ(Multiply(DecimalValue("1E-4000"), DecimalValue("1E-4000")),
              0.0L); // underflow to zero
    const Extended denormal = Divide(kSmallestNormal, 1024.0L);
    EXPECT_EQ(BitsOf(denormal), (testkit::Bits80{0, 0x0020000000000000}));
    EXPECT_EQ(Multiply(denormal, 1024.0L), kSmallestNormal); // denormal operand used as is
    EXPECT_EQ(Add(0.1L, 0.2L), x87::Add(0.1L, 0.2L));        // inexact
    EXPECT_EQ(Subtract(5.0L, 7.0L), -2.0L);
    EXPECT_EQ(Divide(7.0L, 2.0L), 3.5L);
    EXPECT_TRUE(testkit::IsNegativeZero(Multiply(-0.0L, 5.0L)));
}

TEST_F(Arithmetic, SquareRootIsCorrectlyRounded) {
    // sqrt(2) = 1.6A09E667F3BCC908B2FB1366... x 2^0 in hexadecimal.
    EXPECT_EQ(BitsOf(SquareRootOf(2.0L)), (testkit::Bits80{0x3FFF, 0xB504F333F9DE6484}));
    EXPECT_EQ(SquareRootOf(BinaryValue(0x1, -16444)),
              BinaryValue(0x1, -8222)); // a denormal argument, no fault
    EXPECT_TRUE(testkit::IsNegativeZero(SquareRootOf(-0.0L)));
    EXPECT_EQ(SquareRootOf(6.25L), 2.5L);
}

TEST_F(Arithmetic, PiIsTheNearestValueAbovePi) {
    EXPECT_EQ(BitsOf(Pi()), (testkit::Bits80{0x4000, 0xC90FDAA22168C235}));
    EXPECT_EQ(Pi(), x87::LoadPi());
}

// A faulting step gives no result, so the caller's assignment never happens:
// the quotient's destination keeps what it held, while what was stored
// before the step stays stored.
TEST_F(Arithmetic, FaultingStepLeavesItsDestinationUntouched) {
    Extended operand1 = 7.0L;
    Extended operand2 = 3.0L;
    Extended result = 42.0L;
    operand2 = Subtract(operand2, 3.0L); // stored before the division
    EXPECT_THROW(result = Divide(operand1, operand2), EZeroDivide);
    EXPECT_EQ(result, 42.0L);
    EXPECT_EQ(operand1, 7.0L);
    EXPECT_EQ(operand2, 0.0L);
    EXPECT_THROW(result = Multiply(kLargest, 2.0L), EOverflow);
    EXPECT_EQ(result, 42.0L);
}

} // namespace
} // namespace scicalc
