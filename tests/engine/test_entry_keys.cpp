// SPDX-License-Identifier: GPL-3.0-or-later
// Digits, decimal separator, exponent mark, sign change, clear entry and
// all clear: the keys that edit the display text.

#include "KeySequence.h"

#include <climits>

namespace scicalc::testing {
namespace {

TEST(EntryKeys, SequencesFromAFreshStart) {
    const KeyRow rows[] = {
        {"123", "123"},
        {"0", "0"},
        {"0 0 7", "7"},
        {"123456789012345 6", "123456789012345"},
        {"5 +", "5"},
        {"5 + 3", "3"},
        {"5 + ,", "0,"},
        {"5 + ,2", "0,2"},
        {"12 +/-", "-12"},
        {"12 +/- +/-", "12"},
        {"12E", "12E"},
        {"12E +/-", "12E-"},
        {"12E +/- +/-", "12E"},
        {"12E +/- 3 +/-", "-12E-3"},
        {"12EE", "12EE", Fault::Convert},
        {"E", "E", Fault::Convert},
        {"5 + E", "5E"},
        {"5 + E3", "3"},
        {"+/-", "0"},
        {",", "0,"},
        {", ,", "0,"},
        {"2,5 ,", "2,5"},
        {"5 + 3,1 ,", "3,1"},
        // A separator that began the second operand is not typed twice
        // (the 2 used to be lost to a fresh "0,").
        {"5 + , 2 ,", "0,2"},
        // Behind a fresh operator the separator still starts the second
        // operand over a first operand that shows a comma.
        {"2,5 + ,", "0,"},
        {"2,5 + ,5 =", "3"},
        // Fifteen characters, comma or sign included, take no more digits.
        {"1234567,1234567 8", "1234567,1234567"},
        {"12345678901234 +/- 5", "-12345678901234"},
        {"5 C", "0"},
        {"5 + 3 AC", "0"},
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

TEST(EntryKeys, ExponentMarkReadsTheOperandBeingEntered) {
    KeyPad first;
    first.Press("12E");
    EXPECT_EQ(first.S().Operand1, 12);

    KeyPad second;
    second.Press("7 + 5E");
    EXPECT_EQ(second.S().Operand1, 7);
    EXPECT_EQ(second.S().Operand2, 5);

    // On the initial display the mark leaves a bare "E": the conversion
    // fails and Operand1 keeps its value.
    KeyPad bare;
    EXPECT_EQ(bare.Press("E"), Fault::Convert);
    EXPECT_EQ(bare.S().Operand1, 0);
}

TEST(EntryKeys, SignChangeStoresTheFirstOperandOnly) {
    KeyPad pad;
    pad.Press("12 +/-");
    EXPECT_EQ(pad.S().Operand1, -12);
    pad.Press("+ 3 +/-");
    EXPECT_EQ(pad.S().Operand1, -12);
    EXPECT_EQ(pad.S().Operand2, 0);
    EXPECT_EQ(pad.S().DisplayText, "-3");
}

TEST(EntryKeys, SignChangeOnAnUnreadableTextKeepsTheChangedText) {
    // The text is edited before it is read; the read then fails.
    KeyPad pad;
    pad.Press("12EE");
    EXPECT_EQ(pad.Press("+/-"), Fault::Convert);
    EXPECT_EQ(pad.S().DisplayText, "12EE-");
    EXPECT_EQ(pad.S().Operand1, 12);
}

TEST(EntryKeys, OperatorIsIgnoredAfterTheSeparatorBeganTheSecondOperand) {
    KeyPad pad;
    pad.Press("5 + ,2");
    EXPECT_TRUE(pad.S().AwaitingOperand);
    EXPECT_TRUE(pad.S().EntryStarted);
    pad.Press("* 3");
    EXPECT_EQ(pad.S().PendingOp, Operation::Add);
    EXPECT_EQ(pad.S().DisplayText, "0,23");
}

TEST(EntryKeys, ClearEntryZeroesTheCurrentOperand) {
    KeyPad alone;
    alone.Press("5 C");
    EXPECT_EQ(alone.S().Operand1, 0);

    KeyPad pending;
    pending.Press("5 + 3E C");
    EXPECT_EQ(pending.S().Operand1, 5);
    EXPECT_EQ(pending.S().Operand2, 0);
    EXPECT_EQ(pending.S().PendingOp, Operation::Add);
    pending.Press("4 =");
    EXPECT_EQ(pending.S().DisplayText, "9");
}

TEST(EntryKeys, AllClearKeepsMemoryPowerAndIndicator) {
    KeyPad pad;
    pad.Press("4 M+ C 2 x^y 3 AC");
    const CalcState& s = pad.S();
    EXPECT_EQ(s.DisplayText, "0");
    EXPECT_EQ(s.Operand1, 0);
    EXPECT_EQ(s.Operand2, 0);
    EXPECT_EQ(s.ResultValue, 0);
    EXPECT_EQ(s.PendingOp, Operation::None);
    EXPECT_FALSE(s.AwaitingOperand);
    EXPECT_FALSE(s.EntryStarted);
    EXPECT_EQ(s.MemoryValue, 4);
    EXPECT_TRUE(s.MemoryShown);
    EXPECT_TRUE(s.PowerPending);
    EXPECT_TRUE(s.IndicatorShown);
    EXPECT_EQ(s.IndicatorCaption, texts::kPowerCaption);
    EXPECT_EQ(s.IndicatorHint, texts::kPowerHint);
}

TEST(Keys, TagsOutsideTheKeypadDoNothing) {
    KeyPad pad;
    pad.Press("4 M+ 7 + 2,5 inv");
    const CalcState before = pad.S();
    for (int tag : {-1, kKeyCount, kKeyCount + 1, 1000, 1100, INT_MAX, INT_MIN}) {
        pad.calc.PressKey(tag);
    }
    EXPECT_EQ(pad.S(), before);
}

TEST(Keys, ResetRestoresTheInitialState) {
    KeyPad pad;
    pad.Press("4 M+ 2 x^y 3 + ,");
    pad.calc.Reset();
    const CalcState& s = pad.S();
    const CalcState fresh;
    EXPECT_EQ(s.DisplayText, "0");
    EXPECT_EQ(s.MemoryValue, 0);
    EXPECT_EQ(s.Operand1, 0);
    EXPECT_FALSE(s.PowerPending || s.IndicatorShown || s.MemoryShown || s.EntryStarted ||
                 s.AwaitingOperand);
    EXPECT_EQ(s.IndicatorCaption, fresh.IndicatorCaption);
    EXPECT_EQ(s.IndicatorHint, texts::kInverseHint);
}

} // namespace
} // namespace scicalc::testing
