// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80-bit extended encoding, and what the x87 makes of each pattern when
// it meets it as an operand. Every part of the engine that looks at the bits
// of a value (the software unit, the transcendental steps, the number text,
// the value type's comparison) classifies it here, so that the encoding and
// the processor's rules for special operands are written once. How a step
// then computes with a number is not this header's business.
//
// The conversions classify values by these fields and the power-of-ten
// tables are written as them, so that no constant depends on how a compiler
// reads a decimal literal. The software unit's steps take and give values in
// this form; engine/Extended.h converts between it and the engine's value
// type (FromFields, FieldsOf).

#include "engine/X87Words.h"

#include <bit>
#include <cstdint>

namespace scicalc {

// ---------------------------------------------------------------------------
// The encoding: a sign bit and a 15-bit biased exponent in one 16-bit word,
// and a 64-bit significand whose top bit is the explicit integer bit.

struct ExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0; // sign in bit 15, biased exponent below
    std::uint16_t Padding[3] = {0, 0, 0};

    constexpr bool Negative() const { return (SignExponent & 0x8000) != 0; }
    constexpr unsigned BiasedExponent() const { return SignExponent & 0x7FFFu; }
    constexpr bool IntegerBit() const { return (Significand >> 63) != 0; }
};

// Signed, as the exponents worked out from it are.
inline constexpr int kExponentBias = 16383;
inline constexpr unsigned kMaxBiasedExponent = 32767; // infinities and NaNs
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The top fraction bit of a NaN: set in a quiet one, clear in a signalling one.
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

constexpr ExtendedBits PackFields(bool negative, unsigned biasedExponent,
                                  std::uint64_t significand) {
    return ExtendedBits{significand,
                        static_cast<std::uint16_t>((negative ? kSignBit : 0) | biasedExponent),
                        {0, 0, 0}};
}

constexpr ExtendedBits ZeroBits(bool negative) {
    return PackFields(negative, 0, 0);
}

constexpr ExtendedBits InfinityBits(bool negative) {
    return PackFields(negative, kMaxBiasedExponent, kIntegerBit);
}

// A finite number in its normal form: neither zero, a denormal nor anything
// the processor refuses.
constexpr bool IsNormalNumber(ExtendedBits x) {
    const unsigned e = x.BiasedExponent();
    return e != 0 && e != kMaxBiasedExponent && x.IntegerBit();
}

// ---------------------------------------------------------------------------
// The x87's reading of a pattern as an operand, found by running its
// instructions with every exception masked:
// - An unnormal, pseudo-infinity or pseudo-NaN (a nonzero exponent with the
//   integer bit clear) is an unsupported operand: invalid, and the result is
//   the indefinite. It is checked before anything else, NaN operands included.
// - A pseudo-denormal (exponent 0, integer bit set) is read as a number with
//   exponent 1 and raises the denormal flag like any denormal.

enum class OperandKind : std::uint8_t {
    Zero,
    Finite,
    Infinity,
    QuietNaN,
    SignallingNaN,
    Unsupported
};

// An operand taken apart. For a finite nonzero value the significand is
// normalised (integer bit set) and the value is
// significand * 2^(exponent - kExponentBias - 63); exponent drops below 1
// for a denormal.
struct Operand {
    OperandKind kind;
    bool negative;
    bool denormal;
    int exponent;
    std::uint64_t significand;
};

[[gnu::always_inline]] constexpr Operand Unpack(ExtendedBits x) {
    const int e = static_cast<int>(x.BiasedExponent());
    const bool negative = x.Negative();
    const std::uint64_t m = x.Significand;
    if (e == 0) {
        if (m == 0) {
            return {OperandKind::Zero, negative, false, 0, 0};
        }
        const int shift = std::countl_zero(m);
        return {OperandKind::Finite, negative, true, 1 - shift, m << shift};
    }
    if ((m & kIntegerBit) == 0) {
        return {OperandKind::Unsupported, negative, false, e, m};
    }
    if (e == static_cast<int>(kMaxBiasedExponent)) {
        if ((m << 1) == 0) {
            return {OperandKind::Infinity, negative, false, e, m};
        }
        return {(m & kQuietBit) ? OperandKind::QuietNaN : OperandKind::SignallingNaN, negative,
                false, e, m};
    }
    return {OperandKind::Finite, negative, false, e, m};
}

constexpr OperandKind KindOf(ExtendedBits x) {
    return Unpack(x).kind;
}

constexpr bool IsNaN(OperandKind k) {
    return k == OperandKind::QuietNaN || k == OperandKind::SignallingNaN;
}

// Anything a step cannot compute with: an unsupported encoding or a NaN.
constexpr bool IsSpecialOperand(OperandKind k) {
    return k == OperandKind::Unsupported || IsNaN(k);
}

// ---------------------------------------------------------------------------
// What the x87 delivers for special operands. Every step, whichever code
// computes it, hands these results out unchanged.

// A step's result with the exception flags it raised, in the status-word
// layout of engine/X87Words.h.
struct StepResult {
    ExtendedBits value;
    std::uint16_t status;
};

// The x87's "real indefinite", the NaN an invalid operation delivers.
inline constexpr ExtendedBits kIndefinite =
    PackFields(true, kMaxBiasedExponent, 0xC000000000000000ull);

// The result of a step whose operands include an unsupported encoding or a
// NaN (pass a one-operand step's operand twice):
// - an unsupported operand gives the indefinite and raises invalid;
// - of two NaN operands the one whose significand, read as a 64-bit integer,
//   is larger is returned, so a quiet NaN beats a signalling one; on equal
//   significands the positive one;
// - the NaN returned is quietened, and a signalling NaN operand raises
//   invalid.
constexpr StepResult SpecialOperandResult(OperandKind aKind, ExtendedBits a, OperandKind bKind,
                                          ExtendedBits b) {
    if (aKind == OperandKind::Unsupported || bKind == OperandKind::Unsupported) {
        return {kIndefinite, x87::kInvalid};
    }
    const std::uint16_t status =
        (aKind == OperandKind::SignallingNaN || bKind == OperandKind::SignallingNaN) ? x87::kInvalid
                                                                                     : 0;
    ExtendedBits chosen;
    if (IsNaN(aKind) && IsNaN(bKind)) {
        if (a.Significand != b.Significand) {
            chosen = a.Significand > b.Significand ? a : b;
        } else {
            chosen = a.Negative() ? b : a;
        }
    } else {
        chosen = IsNaN(aKind) ? a : b;
    }
    chosen.Significand |= kQuietBit;
    chosen.Padding[0] = chosen.Padding[1] = chosen.Padding[2] = 0;
    return {chosen, status};
}

} // namespace scicalc
