// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of an 80-bit extended value: a sign bit and a 15-bit biased
// exponent in one 16-bit word, and a 64-bit significand whose top bit is the
// explicit integer bit. The conversions classify values by these fields and
// the power-of-ten tables are written as them, so that no constant depends
// on how a compiler reads a decimal literal. The software unit's steps take
// and give values in this form; engine/Extended.h converts between it and the
// engine's value type (FromFields, FieldsOf).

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

inline constexpr unsigned kExponentBias = 16383;
inline constexpr unsigned kMaxBiasedExponent = 32767;

} // namespace scicalc
