#pragma once
// Bit-level access to 80-bit extended values, for tests that must name
// patterns exactly: every class the format has (zeros, denormals,
// pseudo-denormals, unnormals, infinities, pseudo-infinities, NaNs) and
// negative zero, which compares equal to zero.

#include <cstdint>
#include <cstring>

namespace scicalc::testing {

struct Float80Bits {
    std::uint64_t significand = 0; // bit 63 is the explicit integer bit
    std::uint16_t signExponent = 0;

    bool negative() const { return (signExponent & 0x8000) != 0; }
    int biasedExponent() const { return signExponent & 0x7FFF; }
    bool integerBit() const { return (significand >> 63) != 0; }
};

inline long double FromBits(Float80Bits bits) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline long double FromBits(bool negative, int biasedExponent, std::uint64_t significand) {
    return FromBits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                             (biasedExponent & 0x7FFF))});
}

// Ten bytes, little-endian as in memory: significand, then sign and exponent.
inline long double FromTenBytes(const unsigned char* bytes) {
    Float80Bits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signExponent, bytes + 8, 2);
    return FromBits(bits);
}

inline Float80Bits BitsOf(long double value) {
    Float80Bits bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return bits;
}

// Identity of the ten meaningful bytes: tells 0 from -0 and ignores the
// six padding bytes of the in-memory type.
inline bool SameBits(long double a, long double b) {
    Float80Bits x = BitsOf(a), y = BitsOf(b);
    return x.significand == y.significand && x.signExponent == y.signExponent;
}

// A finite value the processor accepts as an operand: zero, denormal or
// normal with its integer bit set. Unnormals, pseudo-denormals and the
// exponent-32767 patterns are not.
inline bool IsFiniteOperand(long double value) {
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
inline bool IsNormal(long double value) {
    Float80Bits bits = BitsOf(value);
    int e = bits.biasedExponent();
    return e != 0 && e != 0x7FFF && bits.integerBit();
}

} // namespace scicalc::testing
