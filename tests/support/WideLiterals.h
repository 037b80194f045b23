// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 80-bit values that a host's long double literal cannot carry: beyond a
// double's range (IBM's double-double on ppc64el and the plain double of
// 32-bit ARM end near 1E308), where the compiler would make them zero or
// infinite, and, where long double is a plain double, any value that needs
// more than 53 bits of significand, which the compiler would round. Written
// as these, the cases mean the same on every processor.

#include "engine/Extended.h"
#include "engine/NumberText.h"

#include <bit>
#include <cstdint>

namespace scicalc {

// significand * 2^power, exactly: the value must be an 80-bit one, normal
// or denormal, so no bit is lost.
constexpr Extended BinaryValue(std::uint64_t significand, int power) {
    const int shift = std::countl_zero(significand);
    std::uint64_t m = significand << shift;
    int exponent = power + 63 - shift + static_cast<int>(kExponentBias);
    if (exponent <= 0) { // a denormal: exponent 0, the significand moved down
        m >>= 1 - exponent;
        exponent = 0;
    }
    return FromFields(static_cast<std::uint16_t>(exponent), m);
}

// A decimal number as the calculator reads it from its display.
inline Extended DecimalValue(const char* text) {
    return TextToNumber(text);
}

} // namespace scicalc
