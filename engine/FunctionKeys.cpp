// SPDX-License-Identifier: GPL-3.0-or-later
// The function keys read the display, compute, and write the display back.
// Each computes before it writes the display or a flag, so a fault leaves
// both as they were.

#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"

namespace scicalc {

namespace {

constexpr Extended kDegreesPerHalfTurn = 180;
constexpr Extended kFactorialLimit = 60;
constexpr std::uint32_t kRandomRange = 1000;

// Degrees to radians and back, multiplying first, in 80-bit precision.
Extended RadiansOf(Extended degrees) {
    return Divide(Multiply(degrees, Pi()), kDegreesPerHalfTurn);
}

Extended DegreesOf(Extended radians) {
    return Divide(Multiply(radians, kDegreesPerHalfTurn), Pi());
}

bool WithinUnitRange(Extended r) {
    return -1 <= r && r <= 1;
}

Extended TenToThe(Extended exponent) {
    return PowerOf(10, exponent);
}

} // namespace

void Calculator::PressPi() {
    CalcState& s = state_;
    s.DisplayText = NumberToText(Pi());
    s.EntryStarted = true;
    s.AwaitingOperand = false;
}

void Calculator::PressInverse() {
    CalcState& s = state_;
    SetIndicatorCaption(texts::kInverseCaption, texts::kInverseHint);
    if (s.PowerPending) {
        // The indicator is shared with the power: taking it for inverse
        // mode abandons the waiting power and brings its base back.
        s.IndicatorShown = false;
        s.PowerPending = false;
        s.DisplayText = NumberToText(s.Operand1);
    }
    s.IndicatorShown = !s.IndicatorShown;
}

// The angle keys work in degrees. The display "0" is accepted: the sine of
// 0 is 0.
void Calculator::PressAngleKey(RealFunction function, RealFunction inverse,
                               bool inverseWithinUnitRangeOnly) {
    CalcState& s = state_;
    if (s.DisplayText.empty()) {
        return;
    }
    Extended r = DisplayValue();
    if (InverseMode()) {
        // Outside -1..1 there is no angle: the key does nothing at all.
        if (inverseWithinUnitRangeOnly && !WithinUnitRange(r)) {
            return;
        }
        r = DegreesOf(inverse(r));
        s.IndicatorShown = false;
    } else {
        r = function(RadiansOf(r));
    }
    s.DisplayText = NumberToText(r);
    s.AwaitingOperand = false;
}

void Calculator::PressSine() {
    PressAngleKey(SineOf, ArcSineOf, true);
}

void Calculator::PressCosine() {
    PressAngleKey(CosineOf, ArcCosineOf, true);
}

void Calculator::PressTangent() {
    PressAngleKey(TangentOf, ArcTangentOf, false);
}

void Calculator::PressReciprocal() {
    CalcState& s = state_;
    if (DisplayIsZero()) {
        return;
    }
    s.DisplayText = NumberToText(Divide(1, DisplayValue()));
    s.AwaitingOperand = false;
}

void Calculator::PressSquareRoot() {
    CalcState& s = state_;
    if (DisplayIsZero()) {
        return;
    }
    // Refused on the text's sign, before any conversion.
    if (s.DisplayText.starts_with('-')) {
        ShowMessage(texts::kNegativeNumbersRefused, texts::kNegativeNumbersCaption,
                    MessageIcon::None);
        return;
    }
    s.DisplayText = NumberToText(SquareRootOf(DisplayValue()));
}

void Calculator::PressSquare() {
    CalcState& s = state_;
    if (DisplayIsZero()) {
        return;
    }
    const Extended r = DisplayValue();
    s.DisplayText = NumberToText(Multiply(r, r));
}

// While a power waits the indicator reads "Power" and is not inverse mode.
void Calculator::PressLogarithmKey(RealFunction logarithm, RealFunction inverse) {
    CalcState& s = state_;
    if (DisplayIsZero()) {
        return;
    }
    Extended r = DisplayValue();
    if (InverseMode()) {
        r = inverse(r);
        s.IndicatorShown = false;
    } else {
        r = logarithm(r);
    }
    s.DisplayText = NumberToText(r);
    s.AwaitingOperand = false;
}

void Calculator::PressCommonLog() {
    PressLogarithmKey(CommonLogOf, TenToThe);
}

void Calculator::PressNaturalLog() {
    PressLogarithmKey(NaturalLogOf, ExpOf);
}

void Calculator::PressRandom() {
    // Reseeded from the clock on every press, so a draw never repeats the
    // sequence of the previous one.
    ReseedRandom();
    const std::uint32_t n = RandomBelow(kRandomRange) + 1;
    state_.DisplayText =
        NumberToText(Divide(static_cast<Extended>(n), static_cast<Extended>(kRandomRange)));
}

void Calculator::PressFactorial() {
    CalcState& s = state_;
    if (s.DisplayText.find(',') != std::string::npos) {
        ShowMessage(texts::kRealNumbersRefused, texts::kErrorCaption, MessageIcon::Error);
        s.AwaitingOperand = false;
        return;
    }
    if (DisplayIsZero()) {
        SetDisplayText("1");
        return;
    }
    Extended r = DisplayValue();
    if (r > kFactorialLimit) {
        ShowMessage(texts::kLargeValueRefused, texts::kErrorCaption, MessageIcon::Error);
        s.AwaitingOperand = false;
        return;
    }
    // Only whole numbers from 0 up have a factorial; an exponent can write
    // a negative or broken value without a comma (-3, 25E-1).
    if (r < 0) {
        ShowMessage(texts::kNegativeNumbersRefused, texts::kErrorCaption, MessageIcon::Error);
        s.AwaitingOperand = false;
        return;
    }
    if (IntegerPartOf(r) != r) {
        ShowMessage(texts::kRealNumbersRefused, texts::kErrorCaption, MessageIcon::Error);
        s.AwaitingOperand = false;
        return;
    }
    if (r == 0) {
        // Any zero (-0, 0E5), not only the display "0".
        SetDisplayText("1");
        return;
    }
    // From the top down: n, n(n-1), ...
    Extended t = r;
    while (r > 1) {
        r = Subtract(r, 1);
        t = Multiply(t, r);
    }
    s.DisplayText = NumberToText(t);
}

void Calculator::PressIntegerPart() {
    CalcState& s = state_;
    s.DisplayText = NumberToText(IntegerPartOf(DisplayValue()));
    s.EntryStarted = false;
    s.AwaitingOperand = false;
}

void Calculator::PressRound() {
    CalcState& s = state_;
    const std::int64_t whole = RoundToInt64(DisplayValue());
    // Every 64-bit integer is exact in the 80-bit format.
    s.DisplayText = NumberToText(static_cast<Extended>(whole));
    s.EntryStarted = false;
    s.AwaitingOperand = false;
}

} // namespace scicalc
