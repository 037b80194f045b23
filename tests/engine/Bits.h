#pragma once
// The raw 80-bit layout of a value, for tests that pin exact results.

#include <cstdint>
#include <cstring>

namespace scicalc::testkit {

struct Bits80 {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    bool operator==(const Bits80&) const = default;
};

inline Bits80 BitsOf(long double x) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &x, sizeof x);
    Bits80 bits{};
    std::memcpy(&bits.significand, raw, 8);
    std::memcpy(&bits.signAndExponent, raw + 8, 2);
    return bits;
}

inline bool IsNegativeZero(long double x) {
    return BitsOf(x) == Bits80{0x8000, 0};
}

} // namespace scicalc::testkit
