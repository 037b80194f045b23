// SPDX-License-Identifier: GPL-3.0-or-later
// The one-value memory and its "M" indicator.

#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"

namespace scicalc {

// The memory keys' actions. A nested class of the calculator, it reaches
// the state and the shared steps; working on one calculator, it lives for
// one key press.
struct Calculator::MemoryKeyActions {
    Calculator& calc;

    void PressMemoryClear();
    void PressMemoryRecall();
    void PressMemoryAdd();
};

void Calculator::MemoryKeyActions::PressMemoryClear() {
    calc.state_.MemoryValue = 0;
    calc.state_.MemoryShown = false;
}

void Calculator::MemoryKeyActions::PressMemoryRecall() {
    CalcState& s = calc.state_;
    s.DisplayText = NumberToText(s.MemoryValue);
    // The recalled digits become the operand being entered, as if typed;
    // AwaitingOperand stays, so a digit typed next replaces them.
    calc.CurrentOperand() = calc.DisplayValue();
}

void Calculator::MemoryKeyActions::PressMemoryAdd() {
    CalcState& s = calc.state_;
    s.MemoryValue = Add(calc.DisplayValue(), s.MemoryValue);
    s.MemoryShown = true;
}

void Calculator::PressMemoryKey(KeyTag key) {
    MemoryKeyActions actions{*this};
    switch (key) {
    case KeyTag::MemoryClear:
        return actions.PressMemoryClear();
    case KeyTag::MemoryRecall:
        return actions.PressMemoryRecall();
    case KeyTag::MemoryAdd:
        return actions.PressMemoryAdd();
    default: // a key of another group: PressKey never sends one here
        return;
    }
}

} // namespace scicalc
