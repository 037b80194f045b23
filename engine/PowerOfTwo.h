// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 2^t by the exponential's own steps, shared by ExpOf and the general
// branch of PowerOf so that both round the same way.

#include "engine/Extended.h"

namespace scicalc {

// n := t rounded to nearest, f := t - n (exact, |f| <= 1/2),
// r := (2^f - 1) + 1, result r * 2^n. Overflow raises EOverflow; an
// underflow gives a denormal or zero.
Extended TwoToThePower(Extended t);

} // namespace scicalc
