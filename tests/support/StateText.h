// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator's state on one line, for failure messages: the values as
// their 80-bit patterns, the flags as letters.

#include "engine/Calculator.h"
#include "tests/support/ConversionChecks.h"

#include <ostream>
#include <string>

namespace scicalc {

namespace testing {

inline std::string Describe(const CalcState& s) {
    return "display " + Quoted(s.DisplayText) + ", Operand1 " + Hex(s.Operand1) + ", Operand2 " +
           Hex(s.Operand2) + ", ResultValue " + Hex(s.ResultValue) + ", MemoryValue " +
           Hex(s.MemoryValue) + ", PendingOp " + std::to_string(static_cast<int>(s.PendingOp)) +
           ", flags " + (s.AwaitingOperand ? "A" : "-") + (s.EntryStarted ? "E" : "-") +
           (s.PowerPending ? "P" : "-") + (s.IndicatorShown ? "I" : "-") +
           (s.MemoryShown ? "M" : "-") + ", indicator " + Quoted(s.IndicatorCaption);
}

} // namespace testing

// How GoogleTest shows a state that an expectation compared.
inline void PrintTo(const CalcState& s, std::ostream* out) {
    *out << testing::Describe(s);
}

} // namespace scicalc
