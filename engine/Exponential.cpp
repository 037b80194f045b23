// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/PowerOfTwo.h"
#include "engine/Primitives.h"

namespace scicalc {

Extended TwoToThePower(Extended t) {
    const Extended n = Deliver(x87::CheckedRoundToWhole(t));
    const Extended f = Deliver(x87::CheckedSub(t, n));
    const Extended r =
        Deliver(x87::CheckedAdd(Deliver(Checked(transcendental::TwoToTheMinusOne, f)), 1));
    return Deliver(x87::CheckedScale(r, n));
}

// e^x = 2^(x log2 e). The product overflows only for |x| near the top of
// the range, where the result would overflow anyway.
Extended ExpOf(Extended x) {
    return TwoToThePower(Deliver(x87::CheckedMul(x, x87::LoadLog2OfE())));
}

} // namespace scicalc
