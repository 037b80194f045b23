// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bridge from a step's status flags to the calculator's faults. Every
// checked primitive runs its step through one of the x87::Checked*
// helpers and hands the result here before anything stores it.

#include "engine/FloatUnit.h"

#include <cstdint>

namespace scicalc {

inline constexpr std::uint16_t kFaultFlags = x87::kInvalid | x87::kZeroDivide | x87::kOverflow;

// Throws the fault that the flags report: invalid operation first, then
// division by zero, then overflow.
[[noreturn]] void RaiseFault(std::uint16_t status);

inline Extended Deliver(x87::Step step) {
    if (step.status & kFaultFlags) {
        RaiseFault(step.status);
    }
    return step.value;
}

} // namespace scicalc
