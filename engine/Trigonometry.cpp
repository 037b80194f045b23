// Sine, cosine and tangent of the 80-bit argument itself, and the inverse
// functions through the two-argument arc tangent.

#include "engine/CheckedStep.h"
#include "engine/LargeArgument.h"
#include "engine/Primitives.h"
#include "engine/X87.h"

namespace scicalc {

namespace {

// fsin, fcos and fptan take arguments below 2^63 in magnitude only.
constexpr long double kProcessorTrigLimit = 0x1p63L;

bool BeyondProcessorRange(long double x) {
    return !(x > -kProcessorTrigLimit && x < kProcessorTrigLimit);
}

} // namespace

long double SineOf(long double x) {
    if (!BeyondProcessorRange(x)) {
        return Deliver(x87::CheckedSine(x));
    }
    const auto [quadrant, r] = reduction::ReduceModuloHalfPi(x);
    switch (quadrant) {
    case 0:
        return Deliver(x87::CheckedSine(r));
    case 1:
        return Deliver(x87::CheckedCosine(r));
    case 2:
        return -Deliver(x87::CheckedSine(r));
    default:
        return -Deliver(x87::CheckedCosine(r));
    }
}

long double CosineOf(long double x) {
    if (!BeyondProcessorRange(x)) {
        return Deliver(x87::CheckedCosine(x));
    }
    const auto [quadrant, r] = reduction::ReduceModuloHalfPi(x);
    switch (quadrant) {
    case 0:
        return Deliver(x87::CheckedCosine(r));
    case 1:
        return -Deliver(x87::CheckedSine(r));
    case 2:
        return -Deliver(x87::CheckedCosine(r));
    default:
        return Deliver(x87::CheckedSine(r));
    }
}

long double TangentOf(long double x) {
    if (!BeyondProcessorRange(x)) {
        return Deliver(x87::CheckedTangent(x));
    }
    const auto [quadrant, r] = reduction::ReduceModuloHalfPi(x);
    const long double t = Deliver(x87::CheckedTangent(r));
    // tan(r + pi/2) = -1 / tan(r); r is never 0, pi being irrational.
    return quadrant % 2 == 0 ? t : Deliver(x87::CheckedDiv(-1.0L, t));
}

long double ArcSineOf(long double x) {
    const long double p = Deliver(x87::CheckedMul(x, x));
    const long double d = Deliver(x87::CheckedSub(1.0L, p));
    const long double s = Deliver(x87::CheckedSquareRoot(d)); // invalid for |x| > 1
    return Deliver(x87::CheckedArcTangent2(x, s));
}

long double ArcCosineOf(long double x) {
    const long double a = Deliver(x87::CheckedAdd(1.0L, x));
    const long double b = Deliver(x87::CheckedSub(1.0L, x));
    const long double p = Deliver(x87::CheckedMul(a, b));
    const long double s = Deliver(x87::CheckedSquareRoot(p)); // invalid for |x| > 1
    return Deliver(x87::CheckedArcTangent2(s, x));
}

long double ArcTangentOf(long double x) {
    return Deliver(x87::CheckedArcTangent2(x, 1.0L));
}

} // namespace scicalc
