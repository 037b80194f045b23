// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checked steps, and the bridge from a step's status flags to the
// calculator's faults. Every checked primitive runs each step through one of
// these and hands the result to Deliver before anything stores it:
// - the basic steps, the unit's x87::Checked* (engine/FloatUnit.h): each is
//   one instruction of the processor or one step of the software unit, so
//   each unit has its own;
// - the transcendental steps, the same correctly rounded code on either
//   unit: any step of engine/Transcendental.h through Checked, with no
//   wrapper of its own in either unit.

#include "engine/Extended.h"
#include "engine/FloatUnit.h"
#include "engine/Transcendental.h"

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

// A transcendental step on the engine's values, its result and flags handed
// over as a step of the unit that runs.
inline x87::Step Checked(transcendental::Result (*step)(ExtendedBits), Extended x) {
    return x87::StepOf(step(FieldsOf(x)));
}

inline x87::Step Checked(transcendental::Result (*step)(ExtendedBits, ExtendedBits), Extended a,
                         Extended b) {
    return x87::StepOf(step(FieldsOf(a), FieldsOf(b)));
}

} // namespace scicalc
