// SPDX-License-Identifier: GPL-3.0-or-later
// x to the y. A whole exponent of 32-bit magnitude goes by repeated
// squaring, so that negative bases work and small powers are exact; any
// other exponent goes through the logarithm and 2^t.

#include "engine/CheckedStep.h"
#include "engine/Faults.h"
#include "engine/FloatUnit.h"
#include "engine/PowerOfTwo.h"
#include "engine/Primitives.h"

#include <cstdint>
#include <optional>

namespace scicalc {

namespace {

constexpr Extended kLargestWholeExponent = 2147483647;

// The exponent as a 32-bit integer when it is whole and at most 2147483647
// in magnitude (so -2147483648 is excluded too).
std::optional<std::int32_t> SmallWholeExponent(Extended exponent) {
    if (!(exponent >= -kLargestWholeExponent && exponent <= kLargestWholeExponent)) {
        return std::nullopt;
    }
    if (IntegerPartOf(exponent) != exponent) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(RoundToInt64(exponent));
}

// b^count for count >= 1, from the lowest bit up: multiply where the bit is
// set, square while a higher set bit remains. Overflow raises EOverflow.
Extended SquareAndMultiply(Extended b, std::uint32_t count) {
    Extended acc = 1;
    for (;;) {
        if (count & 1u) {
            acc = Multiply(acc, b);
        }
        count >>= 1;
        if (count == 0) {
            return acc;
        }
        b = Multiply(b, b);
    }
}

Extended WholePower(Extended base, std::int32_t n) {
    if (n == 0) {
        return 1; // for every base, zero included
    }
    // |n| as unsigned; n is never -2^31, so the negation cannot overflow.
    const auto count = static_cast<std::uint32_t>(n < 0 ? -n : n);
    if (n > 0) {
        return SquareAndMultiply(base, count);
    }
    Extended acc;
    try {
        acc = SquareAndMultiply(base, count);
    } catch (const EOverflow&) {
        // base^|n| is too large although its reciprocal may merely be tiny
        // (10^-5000): power the reciprocal instead, which can only shrink
        // and underflows gradually to a denormal or zero. |base| > 1 here,
        // so 1 / base itself is an ordinary number.
        return SquareAndMultiply(Divide(1, base), count);
    }
    if (acc == 0 && base != 0) {
        // base^|n| underflowed to zero: the true result, its reciprocal, is
        // beyond the range rather than a division by zero.
        throw EOverflow();
    }
    // A zero base divides by zero here; a denormal acc overflows.
    return Divide(1, acc);
}

} // namespace

Extended PowerOf(Extended base, Extended exponent) {
    if (const auto n = SmallWholeExponent(exponent)) {
        return WholePower(base, *n);
    }
    if (base == 0) {
        return base; // a zero of either sign, whatever the exponent
    }
    const Extended l = NaturalLogOf(base); // a negative base is invalid here
    Extended t = Multiply(exponent, l);
    t = Multiply(t, x87::LoadLog2OfE());
    return TwoToThePower(t);
}

} // namespace scicalc
