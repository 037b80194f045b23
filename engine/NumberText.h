// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between 80-bit numbers and display text. These two functions
// decide every digit the user sees, so they follow the calculator's own
// rules exactly (15 significant digits, half-up on an 18-digit intermediate,
// decimal comma) rather than any library's formatting.

#include "engine/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace scicalc {

// The digits of a finite nonzero value: +-0.d1d2...dn x 10^Exponent, with
// d1 not 0 (no digits for zero). Held in place, off the heap: every display
// text is laid out from one.
struct DecimalDigits {
    int Exponent = 0;
    bool Negative = false;
    int Count = 0;
    char Digits[16] = {}; // at most 15, sized as the buffer they are reversed from

    std::string_view Text() const { return {Digits, static_cast<std::size_t>(Count)}; }
};

// The at most 15 significant digits of a normal (finite, nonzero,
// non-denormal) value, rounded half-up from an 18-digit intermediate. Any
// other value gives no digits, with Negative from its sign bit.
DecimalDigits GenerateDigits(Extended value);

// Display text of any value, infinities and NaNs included; never fails.
std::string NumberToText(Extended value);

// Value of a display text; throws EConvertError for anything that is not a
// number or that overflows. Restores the caller's floating-point control.
Extended TextToNumber(std::string_view text);

} // namespace scicalc
