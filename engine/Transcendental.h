// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transcendental steps of the engine: sine, cosine, tangent, the
// two-argument arc tangent, y * log2(x) and 2^f - 1. Each is the true
// function of its 80-bit operands, correctly rounded to a 64-bit significand
// (round to nearest, ties to even), and reports in the x87 status-word
// layout (engine/X87Words.h) the flags the processor's own instruction would
// raise for the same operands: invalid for an operand outside the domain,
// zero divide for a pole, overflow and underflow at the ends of the range.
// The same code runs whichever unit does the basic steps, so no processor's
// own approximation decides a digit.

#include "engine/ExtendedBits.h"

#include <cstdint>

namespace scicalc::transcendental {

using Result = StepResult;

Result Sine(ExtendedBits x);
Result Cosine(ExtendedBits x);
Result Tangent(ExtendedBits x);
// The angle of the point (x, y), in the quadrant of (x, y), as fpatan.
Result ArcTangent2(ExtendedBits y, ExtendedBits x);
// y * log2(x), rounded once, as fyl2x.
Result YLog2X(ExtendedBits y, ExtendedBits x);
// 2^f - 1 for |f| <= 1, as f2xm1.
Result TwoToTheMinusOne(ExtendedBits f);

} // namespace scicalc::transcendental
