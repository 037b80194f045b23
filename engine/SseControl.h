// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SSE unit's control and status register. The SSE unit is there
// whichever unit computes the engine's values (engine/FloatUnit.h), and the
// code around the engine computes with it, so its setting is part of the
// environment the program resets. Both units offer it under their x87::
// names from here.

#include <cstdint>

#if defined(__SSE__)

namespace scicalc::x87 {

inline std::uint32_t Mxcsr() {
    std::uint32_t m;
    asm volatile("stmxcsr %0" : "=m"(m));
    return m;
}

inline void SetMxcsr(std::uint32_t m) {
    asm volatile("ldmxcsr %0" : : "m"(m));
}

// The power-on SSE setting: every exception masked, round to nearest.
inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80;

} // namespace scicalc::x87

#endif
