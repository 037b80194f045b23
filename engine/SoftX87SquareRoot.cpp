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
// bits is within a few thousand of it; one correction from the exact
// residual, in double, brings it within one; the last step is exact.
std::uint64_t IntegerSquareRoot(u128 m) {
    const std::uint64_t high = static_cast<std::uint64_t>(m >> 64);
    const double estimate = std::sqrt(static_cast<double>(high) * 18446744073709551616.0);
    std::uint64_t r =
        estimate >= 18446744073709551615.0 ? ~0ull : static_cast<std::uint64_t>(estimate);
    const u128 square = static_cast<u128>(r) * r;
    const double residual =
        square > m ? -static_cast<double>(square - m) : static_cast<double>(m - square);
    const double step = residual / (2.0 * static_cast<double>(r));
    __int128 corrected = static_cast<__int128>(r) + static_cast<std::int64_t>(step);
    if (corrected < static_cast<__int128>(kIntegerBit)) {
        corrected = kIntegerBit;
    } else if (corrected > static_cast<__int128>(~0ull)) {
        corrected = ~0ull;
    }
    r = static_cast<std::uint64_t>(corrected);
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
        const Result r = SpecialOperands(x, xBits, x, xBits);
        return {r.value, r.status};
    }
    if (x.kind == Kind::Zero) {
        return {Zero(x.negative), 0};
    }
    if (x.negative) {
        return {kIndefinite, x87::kInvalid};
    }
    if (x.kind == Kind::Infinity) {
        return {Infinity(false), 0};
    }
    // x = significand * 2^(e - 63) with e unbiased; the radicand takes one
    // bit more when e is odd so that the power of two halves exactly.
    const int e = x.exponent - kBias;
    const bool odd = (e & 1) != 0;
    const u128 radicand = static_cast<u128>(x.significand) << (odd ? 64 : 63);
    const std::uint64_t root = IntegerSquareRoot(radicand);
    const u128 remainder = radicand - static_cast<u128>(root) * root;
    // Above half iff radicand > (root + 1/2)^2, i.e. remainder > root.
    const bool aboveHalf = remainder > root;
    const std::uint64_t rest = remainder == 0 ? 0 : (aboveHalf ? 0xC000000000000000ull : 1);
    const int resultExponent = ((e - (odd ? 127 : 126)) >> 1) + 63 + kBias;
    const Result r = RoundAndPack(false, resultExponent, root, rest, RoundingOf(control));
    return {r.value, static_cast<std::uint16_t>(r.status | DenormalFlag(x))};
}

} // namespace scicalc::soft
