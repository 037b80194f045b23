// fadd and fsub in integer arithmetic: the operands aligned in 128 bits, so
// that 63 bits below the result's last place carry the rounding, then one
// rounding to 64 bits.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

namespace {

using namespace core;

// a + b, where the sign of b has already been turned for a subtraction.
Step AddSigned(ExtendedBits aBits, ExtendedBits bBits, bool flipB, std::uint16_t control) {
    const Operand a = Unpack(aBits);
    Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperands(a, aBits, b, bBits);
    }
    b.negative ^= flipB;
    const unsigned rounding = RoundingOf(control);
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Infinity && b.kind == Kind::Infinity && a.negative != b.negative) {
            return {kIndefinite, x87::kInvalid};
        }
        return {Infinity(a.kind == Kind::Infinity ? a.negative : b.negative), denormal};
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) {
        const bool negative = a.negative == b.negative ? a.negative : rounding == 1;
        return {Zero(negative), denormal};
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
        const Operand& x = a.kind == Kind::Zero ? b : a;
        return RoundAndPack(x.negative, x.exponent, x.significand, 0, rounding, denormal);
    }
    // The larger magnitude first, so that a difference is never negative;
    // its significand sits at bit 126, leaving bit 127 for the carry of a
    // sum. Selections rather than branches: the signs and the order of
    // random operands are what a predictor cannot guess.
    const bool swap =
        a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
    const Operand& x = swap ? b : a;
    const Operand& y = swap ? a : b;
    const int distance = x.exponent - y.exponent;
    const u128 big = static_cast<u128>(x.significand) << 63;
    u128 small = static_cast<u128>(y.significand) << 63;
    if (distance >= 127) {
        small = 1; // all of it below the rounding bits, but not nothing
    } else {
        const bool lost = (small & ((static_cast<u128>(1) << distance) - 1)) != 0;
        small = (small >> distance) | lost;
    }
    const u128 sum = x.negative == y.negative ? big + small : big - small;
    const bool negative = x.negative;
    if (sum == 0) {
        return {Zero(rounding == 1), denormal};
    }
    return RoundAndPack128(negative, x.exponent + 1, sum, rounding, denormal);
}

} // namespace

Step Add(ExtendedBits a, ExtendedBits b, std::uint16_t control) {
    return AddSigned(a, b, false, control);
}

Step Subtract(ExtendedBits a, ExtendedBits b, std::uint16_t control) {
    return AddSigned(a, b, true, control);
}

} // namespace scicalc::soft
