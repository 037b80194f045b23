// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked arithmetic on 80-bit values. Each operation returns its result or
// throws EInvalidOp, EZeroDivide or EOverflow, raised by the step that met
// the condition and before that step's result is stored.

#include "engine/Extended.h"

#include <cstdint>

namespace scicalc {

Extended Add(Extended x, Extended y);
Extended Subtract(Extended x, Extended y);
Extended Multiply(Extended x, Extended y);
Extended Divide(Extended x, Extended y);

// The functions of the argument itself, for every finite x, correctly
// rounded: the reduction modulo pi/2 is exact however large x is.
Extended SineOf(Extended x);
Extended CosineOf(Extended x);
Extended TangentOf(Extended x);
Extended ArcSineOf(Extended x);
Extended ArcCosineOf(Extended x);
Extended ArcTangentOf(Extended x);
Extended CommonLogOf(Extended x);
Extended NaturalLogOf(Extended x);
Extended ExpOf(Extended x);
Extended SquareRootOf(Extended x);
Extended IntegerPartOf(Extended x);
std::int64_t RoundToInt64(Extended x);
Extended PowerOf(Extended base, Extended exponent);

// The random generator: a linear congruential sequence on RandomSeed.
extern std::uint32_t RandomSeed;
std::uint32_t RandomBelow(std::uint32_t range);
void ReseedRandom();

// The 80-bit value nearest to pi.
Extended Pi();

} // namespace scicalc
