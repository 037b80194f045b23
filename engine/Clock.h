// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two clocks the random generator reseeds from: a fast monotonic
// counter, and a coarse millisecond uptime count for when that cannot be
// read.

#include <cstdint>
#include <optional>

namespace scicalc {

// A monotonic counter in nanoseconds; empty when the system cannot give it.
std::optional<std::uint64_t> ReadHighResolutionCounter();

// Milliseconds since the system started, wrapping at 2^32.
std::uint32_t MillisecondsSinceStart();

} // namespace scicalc
