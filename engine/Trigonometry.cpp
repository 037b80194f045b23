// Sine, cosine and tangent of the 80-bit argument itself, and the inverse
// functions through the two-argument arc tangent.

#include "engine/CheckedStep.h"
#include "engine/Primitives.h"
#include "engine/X87.h"

namespace scicalc {

// The steps reduce every finite argument exactly, however large.
long double SineOf(long double x) {
    return Deliver(x87::CheckedSine(x));
}

long double CosineOf(long double x) {
    return Deliver(x87::CheckedCosine(x));
}

long double TangentOf(long double x) {
    return Deliver(x87::CheckedTangent(x));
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
