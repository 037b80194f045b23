// Sine, cosine and tangent of the 80-bit argument itself, and the inverse
// functions through the two-argument arc tangent.

#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/LargeArgument.h"
#include "engine/Primitives.h"

namespace scicalc {

namespace {

// fsin, fcos and fptan take arguments below 2^63 in magnitude only.
constexpr Extended kProcessorTrigLimit = std::uint64_t{1} << 63;

bool BeyondProcessorRange(Extended x) {
    return !(x > -kProcessorTrigLimit && x < kProcessorTrigLimit);
}

} // namespace

Extended SineOf(Extended x) {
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

Extended CosineOf(Extended x) {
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

Extended TangentOf(Extended x) {
    if (!BeyondProcessorRange(x)) {
        return Deliver(x87::CheckedTangent(x));
    }
    const auto [quadrant, r] = reduction::ReduceModuloHalfPi(x);
    const Extended t = Deliver(x87::CheckedTangent(r));
    // tan(r + pi/2) = -1 / tan(r); r is never 0, pi being irrational.
    return quadrant % 2 == 0 ? t : Deliver(x87::CheckedDiv(-1, t));
}

Extended ArcSineOf(Extended x) {
    const Extended p = Deliver(x87::CheckedMul(x, x));
    const Extended d = Deliver(x87::CheckedSub(1, p));
    const Extended s = Deliver(x87::CheckedSquareRoot(d)); // invalid for |x| > 1
    return Deliver(x87::CheckedArcTangent2(x, s));
}

Extended ArcCosineOf(Extended x) {
    const Extended a = Deliver(x87::CheckedAdd(1, x));
    const Extended b = Deliver(x87::CheckedSub(1, x));
    const Extended p = Deliver(x87::CheckedMul(a, b));
    const Extended s = Deliver(x87::CheckedSquareRoot(p)); // invalid for |x| > 1
    return Deliver(x87::CheckedArcTangent2(s, x));
}

Extended ArcTangentOf(Extended x) {
    return Deliver(x87::CheckedArcTangent2(x, 1));
}

} // namespace scicalc
