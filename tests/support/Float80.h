// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bit-level access to 80-bit extended values, for tests that must name
// patterns exactly: every class the format has (zeros, denormals,
// pseudo-denormals, unnormals, infinities, pseudo-infinities, NaNs) and
// negative zero, which compares equal to zero.

#include "engine/Extended.h"

#include <cstdint>

namespace scicalc::testing {

struct Float80Bits {
    std::uint64_t significand = 0; // bit 63 is the explicit integer bit
    std::uint16_t signExponent = 0;

    bool negative() const { return (signExponent & 0x8000) != 0; }
    int biasedExponent() const { return signExponent & 0x7FFF; }
    bool integerBit() const { return (significand >> 63) != 0; }
};

inline Extended FromBits(Float80Bits bits) {
    return FromFields(bits.signExponent, bits.significand);
}

inline Extended FromBits(bool negative, int biasedExponent, std::uint64_t significand) {
    return FromBits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                             (biasedExponent & 0x7FFF))});
}

// Ten bytes in the x87's little-endian order, whatever the host's: the
// significand, then sign and exponent. So a pattern written as bytes (a fuzz
// seed, say) is the same value on every machine.
inline Extended FromTenBytes(const unsigned char* bytes) {
    auto littleEndian = [&](int first, int count) {
        std::uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) {
            v = (v << 8) | bytes[first + i];
        }
        return v;
    };
    return FromBits({littleEndian(0, 8), static_cast<std::uint16_t>(littleEndian(8, 2))});
}

inline Float80Bits BitsOf(Extended value) {
    const ExtendedBits fields = FieldsOf(value);
    return {fields.Significand, fields.SignExponent};
}

// Identity of the ten meaningful bytes: tells 0 from -0 and ignores the
// six padding bytes of the in-memory type.
inline bool SameBits(Extended a, Extended b) {
    Float80Bits x = BitsOf(a), y = BitsOf(b);
    return x.significand == y.significand && x.signExponent == y.signExponent;
}

// A finite value the processor accepts as an operand: zero, denormal or
// normal with its integer bit set. Unnormals, pseudo-denormals and the
// exponent-32767 patterns are not.
inline bool IsFiniteOperand(Extended value) {
    Float80Bits bits = BitsOf(value);
    int e = bits.biasedExponent();
    if (e == 0x7FFF) {
        return false;
    }
    if (e == 0) {
        return !bits.integerBit();
    }
    return bits.integerBit();
}

// Normal: exponent 1 to 32766 with the integer bit set.
inline bool IsNormal(Extended value) {
    Float80Bits bits = BitsOf(value);
    int e = bits.biasedExponent();
    return e != 0 && e != 0x7FFF && bits.integerBit();
}

inline bool IsInfinity(Extended value) {
    Float80Bits bits = BitsOf(value);
    return bits.biasedExponent() == 0x7FFF && bits.significand == (1ull << 63);
}

inline bool IsNaN(Extended value) {
    Float80Bits bits = BitsOf(value);
    return bits.biasedExponent() == 0x7FFF && bits.significand != (1ull << 63);
}

// |value|, exactly: the sign bit cleared.
inline Extended Magnitude(Extended value) {
    Float80Bits bits = BitsOf(value);
    return FromBits(false, bits.biasedExponent(), bits.significand);
}

// The largest finite value and the smallest normal one.
inline constexpr Extended kLargest = FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFF);
inline constexpr Extended kSmallestNormal = FromFields(0x0001, 0x8000000000000000);

} // namespace scicalc::testing
