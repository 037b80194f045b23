// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The powers of ten that ScaleByPowerOfTen multiplies or divides by, one
// factor from each table at most: T0[i] = 10^i (i = 0..31),
// T1[j] = 10^(32j) (j = 1..15) and T2[r] = 10^(512r) (r = 1..9). Any
// power up to 10^5119 is a product of at most three of them.

#include "engine/Extended.h"

namespace scicalc {

extern const Extended T0[32];
extern const Extended T1[16];
extern const Extended T2[10];

// x * 10^k by the three tables, one rounding per factor.
Extended ScaleByPowerOfTen(Extended x, int k);

} // namespace scicalc
