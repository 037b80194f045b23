// SPDX-License-Identifier: GPL-3.0-or-later
// The steps that round to whole numbers or work on the exponent alone:
// frndint, fistp to a 64-bit integer, and fscale.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

namespace {

using namespace core;

inline constexpr std::int64_t kIntegerIndefinite = INT64_MIN;

// |x| rounded to a whole number, for a finite nonzero x below 2^63, with
// whether anything was cut off. The result is at most 2^63.
std::uint64_t RoundMagnitude(const Operand& x, unsigned rounding, bool& inexact) {
    const int e = x.exponent - kExponentBias; // x = significand * 2^(e - 63), e < 63
    const int fractionBits = 63 - e;
    std::uint64_t whole;
    std::uint64_t fraction; // the cut-off part, its top bit the half
    if (fractionBits < 64) {
        whole = x.significand >> fractionBits;
        fraction = x.significand << (64 - fractionBits);
    } else if (fractionBits == 64) {
        whole = 0;
        fraction = x.significand;
    } else {
        whole = 0;
        fraction = 1; // below a half, not nothing
    }
    inexact = fraction != 0;
    if (RoundsUp(rounding, x.negative, whole & 1, fraction)) {
        ++whole;
    }
    return whole;
}

} // namespace

Step RoundToWhole(ExtendedBits xBits, std::uint16_t control) {
    const Operand x = Unpack(xBits);
    if (IsSpecialOperand(x.kind)) {
        return SpecialOperandResult(x.kind, xBits, x.kind, xBits);
    }
    if (x.kind == OperandKind::Zero || x.kind == OperandKind::Infinity) {
        return {PackFields(x.negative, x.exponent, x.significand), 0};
    }
    const std::uint16_t denormal = DenormalFlag(x);
    if (x.exponent - kExponentBias >= 63) {
        return {PackFields(x.negative, x.exponent, x.significand), denormal};
    }
    bool inexact;
    const std::uint64_t whole = RoundMagnitude(x, RoundingOf(control), inexact);
    const std::uint16_t status =
        static_cast<std::uint16_t>(denormal | (inexact ? x87::kInexact : 0));
    if (whole == 0) {
        return {ZeroBits(x.negative), status};
    }
    const int lz = std::countl_zero(whole);
    return {PackFields(x.negative, kExponentBias + 63 - lz, whole << lz), status};
}

IntegerStep StoreInt64(ExtendedBits xBits, std::uint16_t control) {
    const Operand x = Unpack(xBits);
    if (x.kind == OperandKind::Zero) {
        return {0, 0};
    }
    if (x.kind != OperandKind::Finite) {
        return {kIntegerIndefinite, x87::kInvalid};
    }
    const int e = x.exponent - kExponentBias;
    if (e >= 63) {
        // Only -2^63 itself fits.
        if (x.negative && e == 63 && x.significand == kIntegerBit) {
            return {kIntegerIndefinite, 0};
        }
        return {kIntegerIndefinite, x87::kInvalid};
    }
    bool inexact;
    const std::uint64_t whole = RoundMagnitude(x, RoundingOf(control), inexact);
    if (whole > (x.negative ? kIntegerBit : kIntegerBit - 1)) {
        return {kIntegerIndefinite, x87::kInvalid};
    }
    const std::int64_t value =
        x.negative ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
    return {value, static_cast<std::uint16_t>(inexact ? x87::kInexact : 0)};
}

Step Scale(ExtendedBits xBits, ExtendedBits nBits, std::uint16_t control) {
    const Operand x = Unpack(xBits);
    const Operand n = Unpack(nBits);
    if (IsSpecialOperand(x.kind) || IsSpecialOperand(n.kind)) {
        return SpecialOperandResult(x.kind, xBits, n.kind, nBits);
    }
    if (n.kind == OperandKind::Infinity) {
        // 0 * 2^+inf and inf * 2^-inf have no value.
        if ((x.kind == OperandKind::Zero && !n.negative) ||
            (x.kind == OperandKind::Infinity && n.negative)) {
            return {kIndefinite, x87::kInvalid};
        }
        const std::uint16_t denormal = DenormalFlag(x);
        if (x.kind == OperandKind::Zero || (n.negative && x.kind != OperandKind::Infinity)) {
            return {ZeroBits(x.negative), denormal};
        }
        return {InfinityBits(x.negative), denormal};
    }
    const std::uint16_t denormal = DenormalFlag(x, n);
    if (x.kind == OperandKind::Zero) {
        return {ZeroBits(x.negative), denormal};
    }
    if (x.kind == OperandKind::Infinity) {
        return {InfinityBits(x.negative), denormal};
    }
    // trunc(n), held to a range that already takes any x beyond both ends
    // of the format.
    constexpr int kFar = 1 << 20;
    int shift = 0;
    if (n.kind == OperandKind::Finite) {
        const int e = n.exponent - kExponentBias;
        if (e >= 20) {
            shift = kFar;
        } else if (e >= 0) {
            shift = static_cast<int>(n.significand >> (63 - e));
        }
        if (n.negative) {
            shift = -shift;
        }
    }
    return RoundAndPack(x.negative, x.exponent + shift, x.significand, 0, RoundingOf(control),
                        denormal);
}

} // namespace scicalc::soft
