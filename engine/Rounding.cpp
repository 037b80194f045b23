// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"

namespace scicalc {

// The rounding is switched to toward zero for the frndint alone and the
// caller's control word is back in force before anything else runs. The
// sign survives: the integer part of -0.5 is -0.
Extended IntegerPartOf(Extended x) {
    const std::uint16_t saved = x87::ControlWord();
    const std::uint16_t towardZero = (saved & ~x87::kRoundingMask) | x87::kRoundTowardZero;
    return Deliver(x87::CheckedRoundToWholeUnder(x, towardZero, saved));
}

// fistp rounds under the mode in force (to nearest, ties to even) and sets
// the invalid flag for anything outside the signed 64-bit range, 2^63 and
// -2^63 - 1 included, instead of storing a wrong integer.
std::int64_t RoundToInt64(Extended x) {
    const x87::IntegerStep step = x87::CheckedStoreInt64(x);
    if (step.status & kFaultFlags) {
        RaiseFault(step.status);
    }
    return step.value;
}

} // namespace scicalc
