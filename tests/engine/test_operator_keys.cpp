// SPDX-License-Identifier: GPL-3.0-or-later
// Operators, equals and power: left-to-right evaluation, with a waiting
// power and a pending operation completing each other in order.

#include "KeySequence.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/WideLiterals.h"

namespace scicalc::testing {
namespace {

TEST(OperatorKeys, SequencesFromAFreshStart) {
    const KeyRow rows[] = {
        {"5 + 3 =", "8"},
        {"5 + 3 = 2", "82"},
        {"5 + 3 +", "8"},
        {"5 + 3 + 2 =", "10"},
        {"5 + * 3 =", "8"},
        {"7 - 2 * 3 =", "15"},
        {"9 / 4 =", "2,25"},
        {"1 / 3 =", probe::OneThird()},
        {"2 x^y 10 =", "1024"},
        {"2 x^y x^y", "2"},
        {"=", "0"},
        {"5 =", "5"},
        {"0 + 5 =", "5"},
        {"0 + 5 +", "5"},
        // A zero first operand no longer stops equals.
        {"0 - 5 =", "-5"},
        {"0 * 7 =", "0"},
        {"0 / 4 =", "0"},
        // Power and binary operations complete each other left to right.
        {"2 + 3 x^y 2 =", "25"},
        {"2 x^y 3 + 4 =", "12"},
        {"2 x^y 3 * 4 =", "32"},
        {"2 + 3 x^y x^y", "5"},
        {"2 + x^y 3 =", "5"}, // no second operand yet: the power key is ignored
        // During a power the display is the exponent, never the base.
        {"2 x^y 3 +/- =", "0,125"},
        {"2 x^y 1E2 =", probe::TwoToTheHundred()},
        {"2 x^y 5 C 3 =", "8"},
        // All clear while a power waits leaves a zero base; equals waits on.
        {"2 x^y AC 5 =", "5"},
        // Equals leaves AwaitingOperand as the entry left it.
        {"5 + ,2 = 3", "3"},
        {"2 + ,5 + 1 =", "2,51"},
        // A chain carries the full quotient; equals only the digits shown.
        {"1 / 3 * 3 =", "1"},
        {"1 / 3 = * 3 =", probe::ShownThirdTimesThree()},
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

TEST(OperatorKeys, EqualsContinuesFromTheDisplayedDigits) {
    KeyPad pad;
    pad.Press("1 / 3 =");
    EXPECT_EQ(pad.S().Operand1, TextToNumber(probe::OneThird())); // the shown third read back
    EXPECT_NE(pad.S().Operand1, x87::Div(1, 3));
    EXPECT_EQ(pad.S().Operand2, 0);
    EXPECT_EQ(pad.S().ResultValue, 0);
    EXPECT_EQ(pad.S().PendingOp, Operation::None);
    EXPECT_FALSE(pad.S().EntryStarted);

    KeyPad chain;
    chain.Press("1 / 3 +");
    EXPECT_EQ(chain.S().Operand1, x87::Div(1, 3));
    EXPECT_EQ(chain.S().ResultValue, x87::Div(1, 3));
    EXPECT_EQ(chain.S().PendingOp, Operation::Add);
    EXPECT_TRUE(chain.S().AwaitingOperand);
}

TEST(OperatorKeys, PowerKeyShowsAndHidesThePowerIndicator) {
    KeyPad pad;
    pad.Press("3 x^y");
    EXPECT_TRUE(pad.S().PowerPending);
    EXPECT_TRUE(pad.S().IndicatorShown);
    EXPECT_EQ(pad.S().IndicatorCaption, texts::kPowerCaption);
    EXPECT_EQ(pad.S().IndicatorHint, texts::kPowerHint);
    EXPECT_EQ(pad.S().Operand1, 3);
    // The base has moved to Operand1, so the display is free to start the exponent from 0.
    EXPECT_EQ(pad.S().DisplayText, "0");
    pad.Press("4 =");
    EXPECT_EQ(pad.S().DisplayText, "81");
    EXPECT_FALSE(pad.S().PowerPending);
    EXPECT_FALSE(pad.S().IndicatorShown);
    // The result also becomes the first operand, ready for a following operator.
    EXPECT_EQ(pad.S().Operand1, 81);

    // With 0 on display the power key does nothing, so no power waits and no indicator appears.
    KeyPad zero;
    zero.Press("x^y");
    EXPECT_FALSE(zero.S().PowerPending);
    EXPECT_FALSE(zero.S().IndicatorShown);
}

// The pending sum is completed first and its result, 2 + 3 = 5, becomes the base. Without a second
// operand there is nothing to complete, so the key must leave the addition waiting.
TEST(OperatorKeys, PowerBehindAnOperationStartsFromItsResult) {
    KeyPad pad;
    pad.Press("2 + 3 x^y");
    EXPECT_EQ(pad.S().PendingOp, Operation::None);
    EXPECT_EQ(pad.S().Operand1, 5);
    EXPECT_TRUE(pad.S().PowerPending);
    EXPECT_FALSE(pad.S().AwaitingOperand);

    KeyPad ignored;
    ignored.Press("2 + x^y");
    EXPECT_EQ(ignored.S().PendingOp, Operation::Add);
    EXPECT_TRUE(ignored.S().AwaitingOperand);
    EXPECT_FALSE(ignored.S().PowerPending);
    EXPECT_FALSE(ignored.S().IndicatorShown);
}

// A fault must leave enough state to correct the entry and go on: the pending operation or power
// stays, and the failed result is not stored.
TEST(OperatorKeys, FaultsKeepWhatCameBefore) {
    {
        SCOPED_TRACE("1 / 0 =");
        KeyPad pad;
        EXPECT_EQ(pad.Press("1 / 0 ="), Fault::ZeroDivide);
        EXPECT_EQ(pad.S().DisplayText, "0");
        EXPECT_EQ(pad.S().PendingOp, Operation::Divide);
        EXPECT_EQ(pad.S().Operand1, 1);
        EXPECT_EQ(pad.S().Operand2, 0);
        EXPECT_EQ(pad.S().ResultValue, 0);
        // The calculator carries on: a divisor typed now completes it.
        EXPECT_EQ(pad.Press("C 4 ="), Fault::None);
        // The division kept its first operand through the fault, so this is 1 / 4.
        EXPECT_EQ(pad.S().DisplayText, "0,25");
    }
    {
        SCOPED_TRACE("8 / 0 +: the operator key is not yet applied");
        KeyPad pad;
        EXPECT_EQ(pad.Press("8 / 0 +"), Fault::ZeroDivide);
        EXPECT_EQ(pad.S().PendingOp, Operation::Divide);
        EXPECT_FALSE(pad.S().AwaitingOperand);
        EXPECT_EQ(pad.S().Operand1, 8);
        EXPECT_EQ(pad.S().Operand2, 0);
    }
    {
        SCOPED_TRACE("0 / 0 =");
        KeyPad pad;
        // Zero over zero is an invalid operation to the processor, not a division by zero, hence
        // the different fault.
        EXPECT_EQ(pad.Press("0 / 0 ="), Fault::InvalidOp);
        EXPECT_EQ(pad.S().PendingOp, Operation::Divide);
    }
    {
        SCOPED_TRACE("1E4000 * 1E4000 =");
        KeyPad pad;
        // Each operand fits, but the product 1E8000 is far above the largest value, about
        // 1,19E4932.
        EXPECT_EQ(pad.Press("1E4000 * 1E4000 ="), Fault::Overflow);
        EXPECT_EQ(pad.S().DisplayText, "1E4000");
        EXPECT_EQ(pad.S().ResultValue, 0);
    }
    {
        SCOPED_TRACE("an operand that does not convert");
        KeyPad pad;
        EXPECT_EQ(pad.Press("5 + 3EE"), Fault::Convert);
        EXPECT_EQ(pad.Press("+"), Fault::Convert);
        EXPECT_EQ(pad.Press("="), Fault::Convert);
        EXPECT_EQ(pad.S().DisplayText, "3EE");
        EXPECT_EQ(pad.S().PendingOp, Operation::Add);
        EXPECT_FALSE(pad.S().AwaitingOperand);
        EXPECT_EQ(pad.S().Operand1, 5);
        // The operand keeps the last value that could be read: 3E still reads as 3, and the second
        // E makes the text invalid without overwriting it.
        EXPECT_EQ(pad.S().Operand2, 3);
    }
    {
        SCOPED_TRACE("2 x^y 1E5 =: the power overflows");
        KeyPad pad;
        EXPECT_EQ(pad.Press("2 x^y 1E5 ="), Fault::Overflow);
        EXPECT_EQ(pad.S().DisplayText, "1E5");
        EXPECT_EQ(pad.S().Operand1, 2);
        // The exponent is stored before the power is computed, so it is there even though
        // 2^100000, about 1E30103, overflows.
        EXPECT_EQ(pad.S().Operand2, 100000);
        EXPECT_TRUE(pad.S().PowerPending);
        EXPECT_TRUE(pad.S().IndicatorShown);
    }
    {
        SCOPED_TRACE("2 x^y 1E5 +: the power overflows before the operator");
        KeyPad pad;
        EXPECT_EQ(pad.Press("2 x^y 1E5 +"), Fault::Overflow);
        // The waiting power runs before the plus is recorded, so its overflow leaves no addition
        // pending.
        EXPECT_EQ(pad.S().PendingOp, Operation::None);
        EXPECT_FALSE(pad.S().AwaitingOperand);
        EXPECT_TRUE(pad.S().PowerPending);
    }
    {
        SCOPED_TRACE("1E4932 + 1E4932 x^y: the pending sum overflows");
        KeyPad pad;
        EXPECT_EQ(pad.Press("1E4932 + 1E4932 x^y"), Fault::Overflow);
        EXPECT_EQ(pad.S().PendingOp, Operation::Add);
        // The sum is completed before the power starts, so its overflow means neither the flag nor
        // the indicator is set. In the 12EE case below no operation is pending, and the fault
        // comes only after both are set.
        EXPECT_FALSE(pad.S().PowerPending);
        EXPECT_FALSE(pad.S().IndicatorShown);
    }
    {
        // The power key shows its indicator before it reads the base.
        SCOPED_TRACE("12EE x^y");
        KeyPad pad;
        pad.Press("12EE");
        EXPECT_EQ(pad.Press("x^y"), Fault::Convert);
        EXPECT_EQ(pad.S().DisplayText, "12EE");
        EXPECT_EQ(pad.S().Operand1, 12);
        EXPECT_TRUE(pad.S().PowerPending);
        EXPECT_EQ(pad.S().IndicatorCaption, texts::kPowerCaption);
    }
}

} // namespace
} // namespace scicalc::testing
