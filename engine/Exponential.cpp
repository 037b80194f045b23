#include "engine/CheckedStep.h"
#include "engine/PowerOfTwo.h"
#include "engine/Primitives.h"
#include "engine/X87.h"

namespace scicalc {

long double TwoToThePower(long double t) {
    const long double n = Deliver(x87::CheckedRoundToWhole(t));
    const long double f = Deliver(x87::CheckedSub(t, n));
    const long double r = Deliver(x87::CheckedAdd(Deliver(x87::CheckedTwoToTheMinusOne(f)), 1.0L));
    return Deliver(x87::CheckedScale(r, n));
}

// e^x = 2^(x log2 e). The product overflows only for |x| near the top of
// the range, where the result would overflow anyway.
long double ExpOf(long double x) {
    return TwoToThePower(Deliver(x87::CheckedMul(x, x87::LoadLog2OfE())));
}

} // namespace scicalc
