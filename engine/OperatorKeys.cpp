// SPDX-License-Identifier: GPL-3.0-or-later
// Binary operations, equals and power. Evaluation is strictly left to
// right: every operator key, and a power key pressed behind one, first
// completes what is pending.

#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"

namespace scicalc {

void Calculator::Do_Operation() {
    CalcState& s = state_;
    if (s.PendingOp == Operation::None) {
        s.Operand1 = DisplayValue();
    } else {
        s.Operand2 = DisplayValue();
        FindResult(s.PendingOp);
    }
    s.AwaitingOperand = true;
    s.EntryStarted = false;
}

void Calculator::FindResult(Operation Op) {
    CalcState& s = state_;
    switch (Op) {
    case Operation::Add:
        s.ResultValue = Add(s.Operand1, s.Operand2);
        break;
    case Operation::Subtract:
        s.ResultValue = Subtract(s.Operand1, s.Operand2);
        break;
    case Operation::Multiply:
        s.ResultValue = Multiply(s.Operand1, s.Operand2);
        break;
    case Operation::Divide:
        s.ResultValue = Divide(s.Operand1, s.Operand2);
        break;
    default: // no operation pending, or a code no operator records
        return;
    }
    // A chain of operators carries the full 80-bit result, not its digits.
    s.Operand1 = s.ResultValue;
    s.DisplayText = NumberToText(s.ResultValue);
    s.PendingOp = Operation::None;
}

// Raises the waiting base to the exponent on the display.
void Calculator::CompletePower() {
    CalcState& s = state_;
    s.Operand2 = DisplayValue();
    s.Operand1 = PowerOf(s.Operand1, s.Operand2);
    s.DisplayText = NumberToText(s.Operand1);
    s.IndicatorShown = false;
    s.PowerPending = false;
}

// The operator, equals and power keys' actions.
struct Calculator::OperatorKeyActions {
    Calculator& calc;

    void PressOperator(KeyTag key);
    void PressEquals();
    void PressPower();
};

void Calculator::OperatorKeyActions::PressOperator(KeyTag key) {
    CalcState& s = calc.state_;
    // Right after an operator the display holds no new operand yet; a second
    // operator keeps the first one.
    if (s.AwaitingOperand) {
        return;
    }
    // The base of a waiting power is in Operand1; finish the power before
    // the operation takes Operand1 as its first operand.
    if (s.PowerPending) {
        calc.CompletePower();
    }
    calc.Do_Operation();
    s.PendingOp = OperationOfKey(key);
}

void Calculator::OperatorKeyActions::PressEquals() {
    CalcState& s = calc.state_;
    // A power of a zero base (all clear while the power waits) stays pending.
    if (s.PendingOp == Operation::None && s.Operand1 == 0) {
        return;
    }
    if (s.PendingOp == Operation::None && !s.PowerPending) {
        return;
    }
    if (s.PendingOp != Operation::None) {
        s.Operand2 = calc.DisplayValue();
        calc.FindResult(s.PendingOp);
    } else {
        calc.CompletePower();
    }
    s.EntryStarted = false;
    // The next calculation starts from the digits the user sees.
    s.Operand1 = calc.DisplayValue();
    s.Operand2 = 0;
    s.ResultValue = 0;
}

void Calculator::OperatorKeyActions::PressPower() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero() && !s.PowerPending) {
        return;
    }
    if (s.PowerPending) {
        // Pressed again: the power is cancelled and its base comes back.
        s.IndicatorShown = false;
        s.PowerPending = false;
        s.DisplayText = NumberToText(s.Operand1);
    } else {
        if (s.PendingOp != Operation::None) {
            // Operand1 is about to become the base: a pending operation is
            // completed first, as an operator key would, so its first
            // operand is not lost. Right behind an operator there is no
            // second operand, and the key is ignored as an operator would be.
            if (s.AwaitingOperand) {
                return;
            }
            s.Operand2 = calc.DisplayValue();
            calc.FindResult(s.PendingOp);
        }
        calc.SetIndicatorCaption(texts::kPowerCaption, texts::kPowerHint);
        s.IndicatorShown = true;
        s.PowerPending = true;
        s.Operand1 = calc.DisplayValue();
        calc.SetDisplayText("0");
    }
    s.AwaitingOperand = false;
}

// Each may complete a pending operation or power before the step that
// faults.
std::span<const Calculator::KeyRow> Calculator::OperatorKeys() {
    using enum KeyTag;
    using enum FaultLeaves;
    using A = OperatorKeyActions;
    static constexpr KeyRow kRows[] = {
        {Add, Run<&A::PressOperator>, StepsDone},
        {Subtract, Run<&A::PressOperator>, StepsDone},
        {Multiply, Run<&A::PressOperator>, StepsDone},
        {Divide, Run<&A::PressOperator>, StepsDone},
        {Equals, Run<&A::PressEquals>, StepsDone},
        {Power, Run<&A::PressPower>, StepsDone},
    };
    static_assert(EachKeyOnce(kRows));
    return kRows;
}

} // namespace scicalc
