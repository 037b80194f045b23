// SPDX-License-Identifier: GPL-3.0-or-later
// The one-value memory and its "M" indicator.

#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"

namespace scicalc {

// The memory keys' actions.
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

std::span<const Calculator::KeyRow> Calculator::MemoryKeys() {
    using enum KeyTag;
    using enum FaultLeaves;
    using A = MemoryKeyActions;
    static constexpr KeyRow kRows[] = {
        {MemoryClear, Run<&A::PressMemoryClear>, StateAsItWas},
        // The recalled text is on the display before it is read back.
        {MemoryRecall, Run<&A::PressMemoryRecall>, StepsDone},
        {MemoryAdd, Run<&A::PressMemoryAdd>, StateAsItWas},
    };
    static_assert(EachKeyOnce(kRows));
    return kRows;
}

} // namespace scicalc
