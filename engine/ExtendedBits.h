#pragma once
// The fields of an 80-bit extended value: a sign bit and a 15-bit biased
// exponent in one 16-bit word, and a 64-bit significand whose top bit is the
// explicit integer bit. The conversions classify values by these fields and
// the power-of-ten tables are written as them, so that no constant depends
// on how a compiler reads a decimal literal.

#include <bit>
#include <cstdint>

namespace scicalc {

struct ExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0; // sign in bit 15, biased exponent below
    std::uint16_t Padding[3] = {0, 0, 0};

    constexpr bool Negative() const { return (SignExponent & 0x8000) != 0; }
    constexpr unsigned BiasedExponent() const { return SignExponent & 0x7FFFu; }
    constexpr bool IntegerBit() const { return (Significand >> 63) != 0; }
};

static_assert(sizeof(ExtendedBits) == sizeof(long double));

inline constexpr unsigned kExponentBias = 16383;
inline constexpr unsigned kMaxBiasedExponent = 32767;

constexpr long double FromFields(std::uint16_t signExponent, std::uint64_t significand) {
    return std::bit_cast<long double>(ExtendedBits{significand, signExponent, {0, 0, 0}});
}

// The padding bytes of a long double are not part of its value; they are
// cleared so that two equal patterns always compare equal.
constexpr ExtendedBits FieldsOf(long double value) {
    ExtendedBits bits = std::bit_cast<ExtendedBits>(value);
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return bits;
}

} // namespace scicalc
