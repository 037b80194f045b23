// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The raw 80-bit layout of a value, for tests that pin exact results.

#include "engine/Extended.h"

#include <cstdint>

namespace scicalc::testkit {

struct Bits80 {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    bool operator==(const Bits80&) const = default;
};

inline Bits80 BitsOf(Extended x) {
    const ExtendedBits fields = FieldsOf(x);
    return Bits80{fields.SignExponent, fields.Significand};
}

inline bool IsNegativeZero(Extended x) {
    return BitsOf(x) == Bits80{0x8000, 0};
}

} // namespace scicalc::testkit
