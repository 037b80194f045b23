#pragma once
// Exact reduction of a huge angle modulo pi/2, for the arguments the
// processor's own sine, cosine and tangent refuse (magnitude 2^63 and up).
//
// Such an x is m * 2^e with a 64-bit whole m and e >= 0. Then x * 2/pi
// modulo 4 needs only a window of the bits of 2/pi around position e: the
// bits before it multiply m * 2^e into a multiple of 4, and the bits after
// it fall far below the 64 bits the result keeps. Multiplying m by a
// 256-bit window gives the quadrant and the fraction with well over a
// hundred bits to spare, more than any 80-bit value near a multiple of pi/2
// needs.

#include "engine/Extended.h"

#include <cstdint>

namespace scicalc::reduction {

inline constexpr int kTwoOverPiWords = 264;
extern const std::uint64_t kTwoOverPi[kTwoOverPiWords];
extern const std::uint64_t kHalfPi[2];

struct Reduced {
    // x = (4k + quadrant) * pi/2 + remainder, |remainder| <= pi/4.
    unsigned quadrant;
    Extended remainder;
};

// For |x| >= 2^63 (finite). The sign of x is kept: reducing -x gives the
// negated remainder and the quadrant of the opposite direction.
Reduced ReduceModuloHalfPi(Extended x);

} // namespace scicalc::reduction
