// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CheckedStep.h"

#include "engine/Faults.h"

namespace scicalc {

void RaiseFault(std::uint16_t status) {
    if (status & x87::kInvalid) {
        throw EInvalidOp();
    }
    if (status & x87::kZeroDivide) {
        throw EZeroDivide();
    }
    // Needs no test of its own: Deliver calls only with a fault flag set, leaving just overflow.
    throw EOverflow();
}

} // namespace scicalc
