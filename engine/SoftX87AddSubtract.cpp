// SPDX-License-Identifier: GPL-3.0-or-later
// fadd and fsub in integer arithmetic: the operands aligned in 128 bits, so
// that 63 bits below the result's last place carry the rounding, then one
// rounding to 64 bits.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

namespace {

using namespace core;

// The sum of two finite nonzero values, each significand * 2^(exponent -
// bias - 63) with the significand normalised. The larger magnitude goes
// first, so that a difference is never negative; its significand sits at
// bit 126, leaving bit 127 for the carry of a sum. Selections rather than
// branches: the signs and the order of random operands are what a
// predictor cannot guess.
[[gnu::always_inline]] inline Step AddMagnitudes(bool negativeA, int exponentA,
                                                 std::uint64_t significandA, bool negativeB,
                                                 int exponentB, std::uint64_t significandB,
                                                 unsigned rounding, unsigned flags) {
    const bool swap =
        exponentA < exponentB || (exponentA == exponentB && significandA < significandB);
    const int exponent = swap ? exponentB : exponentA;
    const int distance = swap ? exponentB - exponentA : exponentA - exponentB;
    const u128 big = static_cast<u128>(swap ? significandB : significandA) << 63;
    u128 small = static_cast<u128>(swap ? significandA : significandB) << 63;
    if (distance >= 127) {
        small = 1; // all of it below the rounding bits, but not nothing
    } else {
        const bool lost = (small & ((static_cast<u128>(1) << distance) - 1)) != 0;
        small = (small >> distance) | lost;
    }
    const u128 sum = negativeA == negativeB ? big + small : big - small;
    if (sum == 0) {
        return MakeResult(rounding == 1, 0, 0, flags);
    }
    return RoundAndPack128(swap ? negativeB : negativeA, exponent + 1, sum, rounding, flags);
}

// a + b, where the sign of b is turned for a subtraction.
[[gnu::always_inline]] inline Step AddSigned(ExtendedBits aBits, ExtendedBits bBits, bool flipB,
                                             std::uint16_t control) {
    const unsigned rounding = RoundingOf(control);
    if (BothNormal(aBits, bBits)) {
        return AddMagnitudes(aBits.Negative(), static_cast<int>(aBits.BiasedExponent()),
                             aBits.Significand, bBits.Negative() != flipB,
                             static_cast<int>(bBits.BiasedExponent()), bBits.Significand, rounding,
                             0);
    }
    const Operand a = Unpack(aBits);
    Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperandResult(a.kind, aBits, b.kind, bBits);
    }
    b.negative ^= flipB;
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == OperandKind::Infinity || b.kind == OperandKind::Infinity) {
        if (a.kind == OperandKind::Infinity && b.kind == OperandKind::Infinity &&
            a.negative != b.negative) {
            return {kIndefinite, x87::kInvalid};
        }
        return {InfinityBits(a.kind == OperandKind::Infinity ? a.negative : b.negative), denormal};
    }
    if (a.kind == OperandKind::Zero && b.kind == OperandKind::Zero) {
        const bool negative = a.negative == b.negative ? a.negative : rounding == 1;
        return {ZeroBits(negative), denormal};
    }
    if (a.kind == OperandKind::Zero || b.kind == OperandKind::Zero) {
        const Operand& x = a.kind == OperandKind::Zero ? b : a;
        return RoundAndPack(x.negative, x.exponent, x.significand, 0, rounding, denormal);
    }
    return AddMagnitudes(a.negative, a.exponent, a.significand, b.negative, b.exponent,
                         b.significand, rounding, denormal);
}

} // namespace

Step Add(ExtendedBits a, ExtendedBits b, std::uint16_t control) {
    return AddSigned(a, b, false, control);
}

Step Subtract(ExtendedBits a, ExtendedBits b, std::uint16_t control) {
    return AddSigned(a, b, true, control);
}

} // namespace scicalc::soft
