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

// The function keys' actions.
struct Calculator::FunctionKeyActions {
    Calculator& calc;

    void PressPi();
    void PressInverse();
    void PressSine();
    void PressCosine();
    void PressTangent();
    void PressReciprocal();
    void PressSquareRoot();
    void PressSquare();
    void PressCommonLog();
    void PressNaturalLog();
    void PressRandom();
    void PressFactorial();
    void PressIntegerPart();
    void PressRound();

    // Shows one of the refusal table's boxes.
    void Refuse(const Refusal& refusal) const {
        calc.ShowMessage(refusal.Text, refusal.Caption, refusal.Icon);
    }
};

void Calculator::FunctionKeyActions::PressPi() {
    CalcState& s = calc.state_;
    s.DisplayText = NumberToText(Pi());
    s.EntryStarted = true;
    s.AwaitingOperand = false;
}

void Calculator::FunctionKeyActions::PressInverse() {
    CalcState& s = calc.state_;
    calc.SetIndicatorCaption(texts::kInverseCaption, texts::kInverseHint);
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

void Calculator::FunctionKeyActions::PressSine() {
    calc.PressAngleKey(SineOf, ArcSineOf, true);
}

void Calculator::FunctionKeyActions::PressCosine() {
    calc.PressAngleKey(CosineOf, ArcCosineOf, true);
}

void Calculator::FunctionKeyActions::PressTangent() {
    calc.PressAngleKey(TangentOf, ArcTangentOf, false);
}

void Calculator::FunctionKeyActions::PressReciprocal() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero()) {
        return;
    }
    s.DisplayText = NumberToText(Divide(1, calc.DisplayValue()));
    s.AwaitingOperand = false;
}

void Calculator::FunctionKeyActions::PressSquareRoot() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero()) {
        return;
    }
    // Refused on the text's sign, before any conversion.
    if (s.DisplayText.starts_with('-')) {
        Refuse(refusals::kSquareRootOfNegative);
        return;
    }
    s.DisplayText = NumberToText(SquareRootOf(calc.DisplayValue()));
}

void Calculator::FunctionKeyActions::PressSquare() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero()) {
        return;
    }
    const Extended r = calc.DisplayValue();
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

void Calculator::FunctionKeyActions::PressCommonLog() {
    calc.PressLogarithmKey(CommonLogOf, TenToThe);
}

void Calculator::FunctionKeyActions::PressNaturalLog() {
    calc.PressLogarithmKey(NaturalLogOf, ExpOf);
}

void Calculator::FunctionKeyActions::PressRandom() {
    // Reseeded from the clock on every press, so a draw never repeats the
    // sequence of the previous one.
    ReseedRandom();
    const std::uint32_t n = RandomBelow(kRandomRange) + 1;
    calc.state_.DisplayText =
        NumberToText(Divide(static_cast<Extended>(n), static_cast<Extended>(kRandomRange)));
}

void Calculator::FunctionKeyActions::PressFactorial() {
    CalcState& s = calc.state_;
    if (s.DisplayText.find(',') != std::string::npos) {
        Refuse(refusals::kFactorialOfBrokenNumber);
        s.AwaitingOperand = false;
        return;
    }
    if (calc.DisplayIsZero()) {
        calc.SetDisplayText("1");
        return;
    }
    Extended r = calc.DisplayValue();
    if (r > kFactorialLimit) {
        Refuse(refusals::kFactorialOfLargeValue);
        s.AwaitingOperand = false;
        return;
    }
    // Only whole numbers from 0 up have a factorial; an exponent can write
    // a negative or broken value without a comma (-3, 25E-1).
    if (r < 0) {
        Refuse(refusals::kFactorialOfNegative);
        s.AwaitingOperand = false;
        return;
    }
    if (IntegerPartOf(r) != r) {
        Refuse(refusals::kFactorialOfBrokenNumber);
        s.AwaitingOperand = false;
        return;
    }
    if (r == 0) {
        // Any zero (-0, 0E5), not only the display "0".
        calc.SetDisplayText("1");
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

void Calculator::FunctionKeyActions::PressIntegerPart() {
    CalcState& s = calc.state_;
    s.DisplayText = NumberToText(IntegerPartOf(calc.DisplayValue()));
    s.EntryStarted = false;
    s.AwaitingOperand = false;
}

void Calculator::FunctionKeyActions::PressRound() {
    CalcState& s = calc.state_;
    const std::int64_t whole = RoundToInt64(calc.DisplayValue());
    // Every 64-bit integer is exact in the 80-bit format.
    s.DisplayText = NumberToText(static_cast<Extended>(whole));
    s.EntryStarted = false;
    s.AwaitingOperand = false;
}

std::span<const Calculator::KeyRow> Calculator::FunctionKeys() {
    using enum KeyTag;
    using enum FaultLeaves;
    using A = FunctionKeyActions;
    static constexpr KeyRow kRows[] = {
        {Pi, Run<&A::PressPi>, StateAsItWas},
        // The caption is set before a waiting power's base comes back.
        {Inverse, Run<&A::PressInverse>, StepsDone},
        {Sine, Run<&A::PressSine>, StateAsItWas},
        {Cosine, Run<&A::PressCosine>, StateAsItWas},
        {Tangent, Run<&A::PressTangent>, StateAsItWas},
        {Reciprocal, Run<&A::PressReciprocal>, StateAsItWas},
        {SquareRoot, Run<&A::PressSquareRoot>, StateAsItWas},
        {Square, Run<&A::PressSquare>, StateAsItWas},
        {CommonLog, Run<&A::PressCommonLog>, StateAsItWas},
        {NaturalLog, Run<&A::PressNaturalLog>, StateAsItWas},
        {Random, Run<&A::PressRandom>, StateAsItWas},
        {Factorial, Run<&A::PressFactorial>, StateAsItWas},
        {IntegerPart, Run<&A::PressIntegerPart>, StateAsItWas},
        {Round, Run<&A::PressRound>, StateAsItWas},
    };
    static_assert(EachKeyOnce(kRows));
    return kRows;
}

} // namespace scicalc
