// SPDX-License-Identifier: GPL-3.0-or-later
// The one-value memory and its "M" indicator.

#include "engine/Calculator.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"

namespace scicalc {

void Calculator::PressMemoryClear() {
    state_.MemoryValue = 0;
    state_.MemoryShown = false;
}

void Calculator::PressMemoryRecall() {
    CalcState& s = state_;
    s.DisplayText = NumberToText(s.MemoryValue);
    // The recalled digits become the operand being entered, as if typed;
    // AwaitingOperand stays, so a digit typed next replaces them.
    CurrentOperand() = DisplayValue();
}

void Calculator::PressMemoryAdd() {
    CalcState& s = state_;
    s.MemoryValue = Add(DisplayValue(), s.MemoryValue);
    s.MemoryShown = true;
}

} // namespace scicalc
