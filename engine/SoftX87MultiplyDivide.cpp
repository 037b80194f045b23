// SPDX-License-Identifier: GPL-3.0-or-later
// fmul and fdiv in integer arithmetic: the full 128-bit product, or a 65-bit
// quotient with the remainder as the sticky bit, then one rounding.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

using namespace core;

namespace {

// The product of two finite nonzero values (significand * 2^(exponent -
// bias - 63), significands normalised): the full 128 bits, rounded once.
[[gnu::always_inline]] inline Step MultiplyFinite(bool negative, int exponentA,
                                                  std::uint64_t significandA, int exponentB,
                                                  std::uint64_t significandB, unsigned rounding,
                                                  unsigned flags) {
    const u128 product = static_cast<u128>(significandA) * significandB;
    // product * 2^(ea + eb - 2 bias - 126)
    return RoundAndPack128(negative, exponentA + exponentB - kExponentBias + 1, product, rounding,
                           flags);
}

// The quotient of two finite nonzero values: 64 bits plus one more for the
// rounding, and the remainder as the sticky bit. When a's significand is the
// larger, the 65th bit comes from the one division; otherwise from the
// remainder.
[[gnu::always_inline]] inline Step DivideFinite(bool negative, int exponentA,
                                                std::uint64_t significandA, int exponentB,
                                                std::uint64_t significandB, unsigned rounding,
                                                unsigned flags) {
    std::uint64_t remainder;
    std::uint64_t significand;
    std::uint64_t rest;
    int exponent = exponentA - exponentB + kExponentBias;
    if (significandA >= significandB) {
        // (a / b) * 2^64 = 2^64 + ((a - b) * 2^64) / b
        const std::uint64_t q = Divide128(significandA - significandB, 0, significandB, remainder);
        significand = kIntegerBit | (q >> 1);
        rest = (q << 63) | (remainder != 0);
    } else {
        significand = Divide128(significandA, 0, significandB, remainder);
        --exponent;
        const u128 twice = static_cast<u128>(remainder) << 1;
        const bool half = twice >= significandB;
        const bool more = twice != (half ? static_cast<u128>(significandB) : 0);
        rest = (half ? kIntegerBit : 0) | more;
    }
    return RoundAndPack(negative, exponent, significand, rest, rounding, flags);
}

} // namespace

Step Multiply(ExtendedBits aBits, ExtendedBits bBits, std::uint16_t control) {
    if (BothNormal(aBits, bBits)) {
        return MultiplyFinite(aBits.Negative() != bBits.Negative(),
                              static_cast<int>(aBits.BiasedExponent()), aBits.Significand,
                              static_cast<int>(bBits.BiasedExponent()), bBits.Significand,
                              RoundingOf(control), 0);
    }
    const Operand a = Unpack(aBits);
    const Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperandResult(a.kind, aBits, b.kind, bBits);
    }
    const bool negative = a.negative != b.negative;
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == OperandKind::Infinity || b.kind == OperandKind::Infinity) {
        if (a.kind == OperandKind::Zero || b.kind == OperandKind::Zero) {
            return {kIndefinite, x87::kInvalid};
        }
        return {InfinityBits(negative), denormal};
    }
    if (a.kind == OperandKind::Zero || b.kind == OperandKind::Zero) {
        return {ZeroBits(negative), denormal};
    }
    return MultiplyFinite(negative, a.exponent, a.significand, b.exponent, b.significand,
                          RoundingOf(control), denormal);
}

Step Divide(ExtendedBits aBits, ExtendedBits bBits, std::uint16_t control) {
    if (BothNormal(aBits, bBits)) {
        return DivideFinite(aBits.Negative() != bBits.Negative(),
                            static_cast<int>(aBits.BiasedExponent()), aBits.Significand,
                            static_cast<int>(bBits.BiasedExponent()), bBits.Significand,
                            RoundingOf(control), 0);
    }
    const Operand a = Unpack(aBits);
    const Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperandResult(a.kind, aBits, b.kind, bBits);
    }
    const bool negative = a.negative != b.negative;
    if (a.kind == OperandKind::Infinity) {
        if (b.kind == OperandKind::Infinity) {
            return {kIndefinite, x87::kInvalid};
        }
        return {InfinityBits(negative), DenormalFlag(b)};
    }
    if (b.kind == OperandKind::Zero) {
        if (a.kind == OperandKind::Zero) {
            return {kIndefinite, x87::kInvalid};
        }
        return {InfinityBits(negative), x87::kZeroDivide};
    }
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == OperandKind::Zero || b.kind == OperandKind::Infinity) {
        return {ZeroBits(negative), denormal};
    }
    return DivideFinite(negative, a.exponent, a.significand, b.exponent, b.significand,
                        RoundingOf(control), denormal);
}

} // namespace scicalc::soft
