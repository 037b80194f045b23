// SPDX-License-Identifier: GPL-3.0-or-later
// Function keys: each reads the display, computes, and writes the display;
// a fault or a refusal leaves the display and the flags as they were.

#include "KeySequence.h"
#include "engine/NumberText.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/WideLiterals.h"

#include <regex>

namespace scicalc::testing {
namespace {

TEST(FunctionKeys, DisplayAfterOneKey) {
    const KeyRow rows[] = {
        {"30 sin", "0,5"},
        {"0,5 inv sin", "30"},
        {"1 inv sin", "90"},
        {"2 inv sin", "2"},
        {"0 sin", "0"},
        {"60 cos", "0,5"},
        {"1 +/- inv cos", "180"},
        {"45 tan", "1"},
        {"1 inv tan", "45"},
        {"4 1/x", "0,25"},
        {"0 1/x", "0"},
        {"2 sqrt", probe::SquareRootOfTwo()},
        {"0 sqrt", "0"},
        {"3 x2", "9"},
        {"1,5 +/- x2", "2,25"},
        {"100 log", "2"},
        {"2 inv log", "100"},
        {"1 ln", "0"},
        {"1 inv ln", probe::E()},
        {"pi", probe::Pi()},
        {"5 n!", "120"},
        {"1 n!", "1"},
        {"0 n!", "1"},
        {"20 n!", probe::FactorialOfTwenty()},
        {"60 n!", probe::FactorialOfSixty()},
        {"61 n!", "61"},
        {"2,5 n!", "2,5"},
        {"2,5 round", "2"},
        {"3,5 round", "4"},
        {"2,5 +/- round", "-2"},
        {"2,7 +/- int", "-2"},
        {"0,5 +/- int", "0"},
        {"25E +/- 1 int", "2"},
        // An exponent can write values a comma test cannot see.
        {"25E +/- 1 n!", "25E-1"},
        {"3 +/- n!", "-3"},
        {"1E +/- 4999 n!", "1"},     // reads as zero
        {"1E +/- 4999 +/- n!", "1"}, // negative zero
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

// Pi starts an entry, so a digit goes on its text, as on any entry that has
// not filled the display's 15 characters.
TEST(FunctionKeys, DigitAfterPiGoesOnItsTextUnlessTheDisplayIsFull) {
    KeyPad pad;
    pad.Press("pi 5");
    const std::string pi = probe::Pi();
    EXPECT_EQ(pad.S().DisplayText, pi.size() >= 15 ? pi : pi + "5");
}

// 180 degrees is the value nearest pi, which lies just above pi: its sine
// is the tiny negative number the exact reduction gives.
TEST(FunctionKeys, SineOfHalfATurnIsATinyNegativeNumber) {
    const KeyRow rows[] = {
        {"180 sin", probe::SineOfHalfATurn()},
        {"90 cos", probe::CosineOfAQuarterTurn()},
        {"90 tan", probe::TangentOfAQuarterTurn()},
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

TEST(FunctionKeys, InverseKeyTogglesInverseModeAndAbandonsAPower) {
    KeyPad pad;
    pad.Press("inv");
    EXPECT_TRUE(pad.S().IndicatorShown);
    EXPECT_EQ(pad.S().IndicatorCaption, texts::kInverseCaption);
    EXPECT_EQ(pad.S().IndicatorHint, texts::kInverseHint);
    pad.Press("inv");
    EXPECT_FALSE(pad.S().IndicatorShown);

    KeyPad power;
    // The inverse key drops the typed exponent 3 along with the waiting power, and the display
    // goes back to the base 7. The indicator stays lit, but its caption and hint must change from
    // the power's to the inverse mode's.
    power.Press("7 x^y 3 inv");
    EXPECT_FALSE(power.S().PowerPending);
    EXPECT_TRUE(power.S().IndicatorShown);
    EXPECT_EQ(power.S().IndicatorCaption, texts::kInverseCaption);
    EXPECT_EQ(power.S().IndicatorHint, texts::kInverseHint);
    EXPECT_EQ(power.S().DisplayText, "7");
}

// Inverse mode survives a key that has no inverse function, such as sqrt, and also an inverse sine
// or cosine whose argument is out of range: 2 inv sin computes nothing, so the mode stays on for
// another try.
TEST(FunctionKeys, InverseModeEndsWithTheInverseFunctionOnly) {
    const struct {
        const char* Keys;
        bool IndicatorShown;
    } rows[] = {
        {"0,5 inv sin", false}, {"1 inv tan", false}, {"2 inv log", false},
        {"1 inv ln", false},    {"2 inv sin", true},  {"2 inv cos", true},
        {"4 inv 1/x", true},    {"4 inv sqrt", true}, {"4 inv int", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Keys);
        KeyPad pad;
        EXPECT_EQ(pad.Press(row.Keys), Fault::None);
        EXPECT_EQ(pad.S().IndicatorShown, row.IndicatorShown);
    }
}

TEST(FunctionKeys, WhileAPowerWaitsTheIndicatorIsNotInverseMode) {
    // The trigonometric and the logarithm keys compute their direct
    // function, and the "Power" indicator stays with the waiting power.
    const KeyRow rows[] = {
        {"2 x^y 100 log =", "4"},
        {"2 x^y 1 ln =", "1"},
        {"2 x^y 30 sin =", probe::SquareRootOfTwo()},
        {"2 x^y 0 tan =", "1"},
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
    KeyPad pad;
    pad.Press("2 x^y 100 log");
    EXPECT_EQ(pad.S().DisplayText, "2");
    EXPECT_TRUE(pad.S().PowerPending);
    EXPECT_TRUE(pad.S().IndicatorShown);
    EXPECT_EQ(pad.S().IndicatorCaption, texts::kPowerCaption);
}

TEST(FunctionKeys, FunctionResultReplacesTheSecondOperand) {
    const KeyRow rows[] = {
        {"10 + 4 sqrt =", "12"},
        {"10 + 4 x2 =", "26"},
        {"10 + pi =", probe::TenPlusPi()},
        {"10 + 100 log 5 =", "35"}, // a digit after a result is appended to it
    };
    for (const KeyRow& row : rows) {
        ExpectRow(row);
    }
}

TEST(FunctionKeys, FlagsEachKeyClearsOrKeeps) {
    // "5 +" leaves AwaitingOperand set; each key below either clears it or
    // leaves it, and the entry keys pi and the separator set EntryStarted.
    const struct {
        const char* Keys;
        bool AwaitingOperand;
        bool EntryStarted;
    } rows[] = {
        {"5 + sin", false, false},
        {"5 + 1/x", false, false},
        {"5 + log", false, false},
        {"5 + ln", false, false},
        {"5 + sqrt", true, false},
        {"5 + x2", true, false},
        {"5 + Rnd", true, false},
        {"5 + n!", true, false},
        {"5 + pi", false, true},
        {"5 + , int", false, false},
        {"5 + , round", false, false},
        {"5 + , n!", false, true}, // refused on the comma: AwaitingOperand cleared
    };
    // The separator gives int, round and n! a text with a comma, "0,", and leaves both flags set.
    // A successful int or round clears both, whereas the refused factorial clears AwaitingOperand
    // and keeps EntryStarted.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Keys);
        KeyPad pad;
        EXPECT_EQ(pad.Press(row.Keys), Fault::None);
        EXPECT_EQ(pad.S().AwaitingOperand, row.AwaitingOperand);
        EXPECT_EQ(pad.S().EntryStarted, row.EntryStarted);
        // The pending addition and its first operand must outlast every key in the table, or a
        // later equals would have nothing to combine with the display.
        EXPECT_EQ(pad.S().PendingOp, Operation::Add);
        EXPECT_EQ(pad.S().Operand1, 5);
    }
}

TEST(FunctionKeys, RefusalsShowTheirMessageAndKeepTheDisplay) {
    using namespace refusals;
    const struct {
        const char* Keys;
        const char* Display;
        Refusal Box;
    } rows[] = {
        {"4 +/- sqrt", "-4", kSquareRootOfNegative},
        {"61 n!", "61", kFactorialOfLargeValue},
        {"1E3 n!", "1E3", kFactorialOfLargeValue},
        {"2,5 n!", "2,5", kFactorialOfBrokenNumber},
        {"25E +/- 1 n!", "25E-1", kFactorialOfBrokenNumber},
        {"3 +/- n!", "-3", kFactorialOfNegative},
        {"25E +/- 1 +/- n!", "-25E-1", kFactorialOfNegative},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Keys);
        KeyPad pad;
        EXPECT_EQ(pad.Press(row.Keys), Fault::None);
        EXPECT_EQ(pad.S().DisplayText, row.Display);
        ASSERT_EQ(pad.Messages.size(), 1u);
        EXPECT_EQ(pad.Messages[0], (ShownMessage{std::string(row.Box.Text),
                                                 std::string(row.Box.Caption), row.Box.Icon}));
    }
}

// One sequence for each reason to refuse: too large, a comma, a negative sign, and a fraction
// written with an exponent. An accepted factorial, as in "5 + n!", keeps AwaitingOperand set; a
// refused one clears it but leaves the operator pending.
TEST(FunctionKeys, FactorialRefusalClearsAwaitingOperand) {
    for (const char* keys : {"61 + n!", "2,5 + n!", "3 +/- + n!", "25E +/- 1 + n!"}) {
        SCOPED_TRACE(keys);
        KeyPad pad;
        EXPECT_EQ(pad.Press(keys), Fault::None);
        EXPECT_FALSE(pad.S().AwaitingOperand);
        EXPECT_EQ(pad.S().PendingOp, Operation::Add);
        EXPECT_EQ(pad.Messages.size(), 1u);
    }
}

TEST(FunctionKeys, RefusedWithoutACallbackTheKeyStillStops) {
    // With no callback there is nobody to show the message to, yet the key must still end there
    // and not go on to take the root of -4.
    Calculator calc;
    for (int tag : KeyTags("4 +/- sqrt")) {
        calc.PressKey(tag);
    }
    EXPECT_EQ(calc.State().DisplayText, "-4");
}

// Every converting or computing key on a display that does not convert,
// and on values its computation refuses: the fault is the right kind, and
// the display and every flag stay as they were.
TEST(FunctionKeys, FaultsLeaveDisplayAndFlagsAsTheyWere) {
    // 1/x on a plain "0" just leaves it, but on "0," it divides and faults, so the two texts
    // behave differently although both mean zero. The square of 1E4000 and 10 to the power 5000
    // lie beyond the largest 80-bit value, near 1,19E4932, and 1E19 is more than a 64-bit integer
    // can hold.
    const struct {
        const char* Setup;
        const char* Key;
        Fault Raised;
    } rows[] = {
        {"5 + EE", "sin", Fault::Convert},     {"5 + EE", "cos", Fault::Convert},
        {"5 + EE", "tan", Fault::Convert},     {"5 + EE", "1/x", Fault::Convert},
        {"5 + EE", "sqrt", Fault::Convert},    {"5 + EE", "x2", Fault::Convert},
        {"5 + EE", "log", Fault::Convert},     {"5 + EE", "ln", Fault::Convert},
        {"5 + EE", "n!", Fault::Convert},      {"5 + EE", "int", Fault::Convert},
        {"5 + EE", "round", Fault::Convert},   {"5 + EE inv", "sin", Fault::Convert},
        {"5 + EE inv", "log", Fault::Convert}, {"0,", "1/x", Fault::ZeroDivide},
        {"0,", "log", Fault::ZeroDivide},      {"0,", "ln", Fault::ZeroDivide},
        {"10 +/-", "log", Fault::InvalidOp},   {"10 +/-", "ln", Fault::InvalidOp},
        {"1E4000", "x2", Fault::Overflow},     {"1E4932", "sin", Fault::Overflow},
        {"1E4932", "cos", Fault::Overflow},    {"1E4932", "tan", Fault::Overflow},
        {"5000 inv", "log", Fault::Overflow},  {"12000 inv", "ln", Fault::Overflow},
        {"1E19", "round", Fault::InvalidOp},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Setup) + " then " + row.Key);
        KeyPad pad;
        // The result goes unchecked because a setup with EE already raises Convert while it types
        // the unreadable text.
        pad.Press(row.Setup);
        // The snapshot is taken after the setup, so the comparison below covers the last key alone
        // and the whole state, not just the display.
        const CalcState before = pad.S();
        EXPECT_STREQ(FaultName(pad.Press(row.Key)), FaultName(row.Raised));
        EXPECT_EQ(pad.S(), before);
        EXPECT_TRUE(pad.Messages.empty());
    }
}

TEST(FunctionKeys, RandomNumberIsOneToAThousandThousandths) {
    KeyPad pad;
    pad.Press("5 +");
    // The text is either 1 or a fraction of up to three places whose last digit is not zero: 500
    // thousandths must appear as 0,5 and not 0,500, and a plain 0 does not match.
    const std::regex thousandths(R"(1|0,\d{0,2}[1-9])");
    bool sawBelowHalf = false;
    bool sawAboveHalf = false;
    for (int press = 0; press < 5000; ++press) {
        pad.calc.PressKey(TagNumber(KeyTag::Random));
        const std::string& text = pad.S().DisplayText;
        ASSERT_TRUE(std::regex_match(text, thousandths)) << text;
        const Extended value = TextToNumber(text);
        // The bound is built from its 80-bit significand, because a literal 0.001L would lose bits
        // on a host whose long double is a plain double. The smallest result equals the bound, so
        // a slightly larger one would reject it.
        ASSERT_GE(value, BinaryValue(0x83126E978D4FDF3B, -73)); // 0,001
        ASSERT_LE(value, 1.0L);
        sawBelowHalf |= value < 0.5L;
        sawAboveHalf |= value > 0.5L;
    }
    // Seeing both halves shows that the values spread over the range; exactly 0,5 counts for
    // neither side.
    EXPECT_TRUE(sawBelowHalf && sawAboveHalf);
    // No flag changes: the operator is still waiting for its operand.
    EXPECT_TRUE(pad.S().AwaitingOperand);
    EXPECT_EQ(pad.S().PendingOp, Operation::Add);
}

} // namespace
} // namespace scicalc::testing
