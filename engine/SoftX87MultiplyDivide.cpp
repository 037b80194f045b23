// fmul and fdiv in integer arithmetic: the full 128-bit product, or a 65-bit
// quotient with the remainder as the sticky bit, then one rounding.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

using namespace core;

Step Multiply(ExtendedBits aBits, ExtendedBits bBits, std::uint16_t control) {
    const Operand a = Unpack(aBits);
    const Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperands(a, aBits, b, bBits);
    }
    const bool negative = a.negative != b.negative;
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
            return {kIndefinite, x87::kInvalid};
        }
        return {Infinity(negative), denormal};
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
        return {Zero(negative), denormal};
    }
    const u128 product = static_cast<u128>(a.significand) * b.significand;
    // product * 2^(ea + eb - 2 bias - 126)
    return RoundAndPack128(negative, a.exponent + b.exponent - kBias + 1, product,
                           RoundingOf(control), denormal);
}

Step Divide(ExtendedBits aBits, ExtendedBits bBits, std::uint16_t control) {
    const Operand a = Unpack(aBits);
    const Operand b = Unpack(bBits);
    if (IsSpecialOperand(a.kind) || IsSpecialOperand(b.kind)) {
        return SpecialOperands(a, aBits, b, bBits);
    }
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity) {
        if (b.kind == Kind::Infinity) {
            return {kIndefinite, x87::kInvalid};
        }
        return {Infinity(negative), DenormalFlag(b)};
    }
    if (b.kind == Kind::Zero) {
        if (a.kind == Kind::Zero) {
            return {kIndefinite, x87::kInvalid};
        }
        return {Infinity(negative), x87::kZeroDivide};
    }
    const std::uint16_t denormal = DenormalFlag(a, b);
    if (a.kind == Kind::Zero || b.kind == Kind::Infinity) {
        return {Zero(negative), denormal};
    }
    // A quotient of 64 bits plus one more for the rounding: when a's
    // significand is the larger, the 65th bit comes from the first division;
    // otherwise from the remainder.
    std::uint64_t remainder;
    std::uint64_t significand;
    std::uint64_t rest;
    int exponent = a.exponent - b.exponent + kBias;
    if (a.significand >= b.significand) {
        // (a / b) * 2^64 = 2^64 + ((a - b) * 2^64) / b
        const std::uint64_t q =
            Divide128(a.significand - b.significand, 0, b.significand, remainder);
        significand = kIntegerBit | (q >> 1);
        rest = (q << 63) | (remainder != 0);
    } else {
        significand = Divide128(a.significand, 0, b.significand, remainder);
        --exponent;
        const u128 twice = static_cast<u128>(remainder) << 1;
        const bool half = twice >= b.significand;
        const bool more = twice != (half ? static_cast<u128>(b.significand) : 0);
        rest = (half ? kIntegerBit : 0) | more;
    }
    return RoundAndPack(negative, exponent, significand, rest, RoundingOf(control), denormal);
}

} // namespace scicalc::soft
