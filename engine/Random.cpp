// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Clock.h"
#include "engine/Primitives.h"

namespace scicalc {

std::uint32_t RandomSeed = 0;

std::uint32_t RandomBelow(std::uint32_t range) {
    RandomSeed = RandomSeed * 134775813u + 1u; // modulo 2^32 by unsigned wrap-around
    // The product's high half stays below a nonzero range: range 6 with the stepped seed at
    // 0x80000000 gives 3; range 0 gives 0.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(range) * RandomSeed) >> 32);
}

void ReseedRandom() {
    const auto counter = ReadHighResolutionCounter();
    // Tests presence, not value, so a counter reading of zero still seeds.
    RandomSeed = counter ? static_cast<std::uint32_t>(*counter) : MillisecondsSinceStart();
}

} // namespace scicalc
