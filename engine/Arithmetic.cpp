// SPDX-License-Identifier: GPL-3.0-or-later
// The four operations, the square root and pi: each one correctly rounded
// step of the unit, checked before its result leaves.

#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"
#include "engine/SoftX87.h"

namespace scicalc {

Extended Add(Extended x, Extended y) {
    return Deliver(x87::CheckedAdd(x, y));
}

Extended Subtract(Extended x, Extended y) {
    return Deliver(x87::CheckedSub(x, y));
}

Extended Multiply(Extended x, Extended y) {
    return Deliver(x87::CheckedMul(x, y));
}

// 0 / 0 sets the invalid flag, x / 0 the zero-divide flag.
Extended Divide(Extended x, Extended y) {
    return Deliver(x87::CheckedDiv(x, y));
}

// A negative argument is invalid; negative zero gives negative zero.
Extended SquareRootOf(Extended x) {
    return Deliver(x87::CheckedSquareRoot(x));
}

Extended Pi() {
    // The value nearest pi, a little above it: the unit's own constant (the
    // software unit's fldpi, which the processor's is checked against),
    // rounded to nearest whatever mode happens to be in force.
    const ExtendedBits nearest = soft::LoadPi(x87::kRoundNearest);
    return FromFields(nearest.SignExponent, nearest.Significand);
}

} // namespace scicalc
