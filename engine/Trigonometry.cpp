// SPDX-License-Identifier: GPL-3.0-or-later
// Sine, cosine and tangent of the 80-bit argument itself, and the inverse
// functions through the two-argument arc tangent.

#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"

namespace scicalc {

// The steps reduce every finite argument exactly, however large.
Extended SineOf(Extended x) {
    return Deliver(Checked(transcendental::Sine, x));
}

Extended CosineOf(Extended x) {
    return Deliver(Checked(transcendental::Cosine, x));
}

Extended TangentOf(Extended x) {
    return Deliver(Checked(transcendental::Tangent, x));
}

Extended ArcSineOf(Extended x) {
    const Extended p = Deliver(x87::CheckedMul(x, x));
    const Extended d = Deliver(x87::CheckedSub(1, p));
    const Extended s = Deliver(x87::CheckedSquareRoot(d)); // invalid for |x| > 1
    return Deliver(Checked(transcendental::ArcTangent2, x, s));
}

Extended ArcCosineOf(Extended x) {
    const Extended a = Deliver(x87::CheckedAdd(1, x));
    const Extended b = Deliver(x87::CheckedSub(1, x));
    const Extended p = Deliver(x87::CheckedMul(a, b));
    const Extended s = Deliver(x87::CheckedSquareRoot(p)); // invalid for |x| > 1
    return Deliver(Checked(transcendental::ArcTangent2, s, x));
}

Extended ArcTangentOf(Extended x) {
    return Deliver(Checked(transcendental::ArcTangent2, x, 1));
}

} // namespace scicalc
