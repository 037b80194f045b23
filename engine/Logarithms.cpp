// SPDX-License-Identifier: GPL-3.0-or-later
// The logarithms, each one y * log2(x) step: a constant times log2(x),
// rounded once. The step raises the faults as fyl2x does: zero of either
// sign sets the zero-divide flag, a negative argument the invalid flag.

#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"

namespace scicalc {

Extended NaturalLogOf(Extended x) {
    return Deliver(Checked(transcendental::YLog2X, x87::LoadLn2(), x));
}

Extended CommonLogOf(Extended x) {
    return Deliver(Checked(transcendental::YLog2X, x87::LoadLog10Of2(), x));
}

} // namespace scicalc
