// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Clock.h"

#include <ctime>

namespace scicalc {

std::optional<std::uint64_t> ReadHighResolutionCounter() {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &now) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint32_t MillisecondsSinceStart() {
    // CLOCK_BOOTTIME counts from boot and includes time spent suspended,
    // like an uptime counter should.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return 0;
    }
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

} // namespace scicalc
