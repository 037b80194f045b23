// SPDX-License-Identifier: GPL-3.0-or-later
// The one-value memory: clear, recall and add, with the "M" indicator.

#include "KeySequence.h"
#include "engine/NumberText.h"
#include "tests/support/ProbeTexts.h"

namespace scicalc::testing {
namespace {

TEST(MemoryKeys, Sequences) {
    const KeyRow rows[] = {
        {"5 M+ AC 3 M+ MR", "8"},
        {"5 M+ MC MR", "0"},
        {"MR", "0"},
        {"2,5 M+ AC MR", "2,5"},
        {"5 M+ AC 2 + MR =", "7"},
        // After an operator the recalled value is replaced by a digit.
        {"4 M+ AC 1 + MR 2 =", "3"},
        // Recalled during a power it is the exponent, not the base.
        {"3 M+ AC 2 x^y MR =", "8"},
        {"1 / 3 + M+ MR", probe::OneThird()},
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

TEST(MemoryKeys, IndicatorFollowsTheMemory) {
    KeyPad pad;
    pad.Press("5 M+");
    EXPECT_TRUE(pad.S().MemoryShown);
    EXPECT_EQ(pad.S().MemoryValue, 5);
    EXPECT_EQ(pad.S().DisplayText, "5");
    pad.Press("MC");
    EXPECT_FALSE(pad.S().MemoryShown);
    EXPECT_EQ(pad.S().MemoryValue, 0);
    // Adding a zero still shows the indicator.
    pad.Press("M+");
    EXPECT_TRUE(pad.S().MemoryShown);
}

TEST(MemoryKeys, RecallStoresTheCurrentOperand) {
    KeyPad alone;
    alone.Press("6 M+ AC MR");
    EXPECT_EQ(alone.S().Operand1, 6);

    KeyPad pending;
    pending.Press("6 M+ AC 9 - MR");
    EXPECT_EQ(pending.S().Operand1, 9);
    EXPECT_EQ(pending.S().Operand2, 6);
    EXPECT_TRUE(pending.S().AwaitingOperand);

    KeyPad power;
    power.Press("6 M+ AC 2 x^y MR");
    EXPECT_EQ(power.S().Operand1, 2);
    EXPECT_EQ(power.S().Operand2, 6);
}

TEST(MemoryKeys, FaultsLeaveTheMemoryAsItWas) {
    KeyPad overflow;
    overflow.Press("1E4932 M+");
    EXPECT_EQ(overflow.Press("M+"), Fault::Overflow);
    EXPECT_EQ(overflow.S().MemoryValue, TextToNumber("1E4932"));
    EXPECT_EQ(overflow.S().DisplayText, "1E4932");

    KeyPad unreadable;
    unreadable.Press("5 + EE");
    EXPECT_EQ(unreadable.Press("M+"), Fault::Convert);
    EXPECT_EQ(unreadable.S().MemoryValue, 0);
    EXPECT_FALSE(unreadable.S().MemoryShown);
}

} // namespace
} // namespace scicalc::testing
