// SPDX-License-Identifier: GPL-3.0-or-later
// fsqrt in integer arithmetic: the integer square root of a 128-bit radicand
// gives the 64 bits, the remainder the rounding. A square root never lies
// exactly halfway between two 64-bit significands, so the remainder only has
// to tell above half from below.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

#include <cmath>

namespace scicalc::soft {

namespace {

using namespace core;

// floor(sqrt(m)) for 2^126 <= m < 2^128. A double square root of the top
// half is within a few thousand of it; one Newton step, (r + m / r) / 2 with
// m / r taken by halves so the quotient fits 64 bits, brings it within a
// couple; the last steps are exact.
std::uint64_t IntegerSquareRoot(u128 m) {
    const std::uint64_t high = static_cast<std::uint64_t>(m >> 64);
    const double estimate = std::sqrt(static_cast<double>(high)) * 4294967296.0;
    std::uint64_t r =
        estimate >= 18446744073709551615.0 ? ~0ull : static_cast<std::uint64_t>(estimate);
    if (r < kIntegerBit) {
        r = kIntegerBit;
    }
    const u128 half = m >> 1; // its high half is below 2^63 <= r
    std::uint64_t remainder;
    const std::uint64_t q = Divide128(static_cast<std::uint64_t>(half >> 64),
                                      static_cast<std::uint64_t>(half), r, remainder);
    const u128 next = static_cast<u128>(r >> 1) + q;
    r = next > ~0ull ? ~0ull : static_cast<std::uint64_t>(next);
    if (r < kIntegerBit) {
        r = kIntegerBit;
    }
    while (static_cast<u128>(r) * r > m) {
        --r;
    }
    while (r != ~0ull && static_cast<u128>(r + 1) * (r + 1) <= m) {
        ++r;
    }
    return r;
}

} // namespace

Step SquareRoot(ExtendedBits xBits, std::uint16_t control) {
    const Operand x = Unpack(xBits);
    if (IsSpecialOperand(x.kind)) {
        return SpecialOperandResult(x.kind, xBits, x.kind, xBits);
    }
    if (x.kind == OperandKind::Zero) {
        return {ZeroBits(x.negative), 0};
    }
    if (x.negative) {
        return {kIndefinite, x87::kInvalid};
    }
    if (x.kind == OperandKind::Infinity) {
        return {InfinityBits(false), 0};
    }
    // x = significand * 2^(e - 63) with e unbiased; the radicand takes one
    // bit more when e is odd so that the power of two halves exactly.
    const int e = x.exponent - kExponentBias;
    const bool odd = (e & 1) != 0;
    const u128 radicand = static_cast<u128>(x.significand) << (odd ? 64 : 63);
    const std::uint64_t root = IntegerSquareRoot(radicand);
    const u128 remainder = radicand - static_cast<u128>(root) * root;
    // Above half iff radicand > (root + 1/2)^2, i.e. remainder > root.
    const bool aboveHalf = remainder > root;
    const std::uint64_t rest = remainder == 0 ? 0 : (aboveHalf ? 0xC000000000000000ull : 1);
    const int resultExponent = ((e - (odd ? 127 : 126)) >> 1) + 63 + kExponentBias;
    return RoundAndPack(false, resultExponent, root, rest, RoundingOf(control), DenormalFlag(x));
}

} // namespace scicalc::soft
