// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between 80-bit numbers and display text. These two functions
// decide every digit the user sees, so they follow the calculator's own
// rules exactly (the significant digits below, half-up on an 18-digit
// intermediate, decimal comma) rather than any library's formatting.

#include "engine/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace scicalc {

// The display rule: everything NumberToText writes follows from these, and
// everything else (the digit generation, the layout, the longest text, the
// About picture's line) is written in terms of them.

// The significant digits the display shows. The display is the working
// register, so these are also the digits every later key computes with.
inline constexpr int kSignificantDigits = 15;

// The digits generated before rounding: the shown ones and at least the one
// that decides their half-up rounding. 18 whole digits are what a value
// scaled into [10^17, 10^18) holds exactly in the 64-bit significand.
inline constexpr int kIntermediateDigits = 18;
static_assert(0 < kSignificantDigits && kSignificantDigits < kIntermediateDigits,
              "the rounding needs a digit beyond the shown ones");

// Plain notation for a value (+-0.d1d2...dn x 10^E after rounding) whose E
// lies in this range, exponent notation outside it: plain from 0,0001 up to,
// but not including, 10^kSignificantDigits, so a plain whole number always
// shows all its digits.
inline constexpr int kPlainLowestExponent = -3;
inline constexpr int kPlainHighestExponent = kSignificantDigits;

// The longest text: a sign, every digit, the comma and the exponent of the
// smallest normal values ("E-4932"), as -3,36210314311209E-4932.
inline constexpr int kLongestText = 1 + kSignificantDigits + 1 + 6;

// The digits of a finite nonzero value: +-0.d1d2...dn x 10^Exponent, with
// d1 not 0 (no digits for zero). Held in place, off the heap: every display
// text is laid out from one.
struct DecimalDigits {
    int Exponent = 0;
    bool Negative = false;
    int Count = 0;
    char Digits[kSignificantDigits] = {};

    std::string_view Text() const { return {Digits, static_cast<std::size_t>(Count)}; }
};

// The at most kSignificantDigits digits of a normal (finite, nonzero,
// non-denormal) value, rounded half-up from an 18-digit intermediate. Any
// other value gives no digits, with Negative from its sign bit.
DecimalDigits GenerateDigits(Extended value);

// Display text of any value, infinities and NaNs included; never fails.
std::string NumberToText(Extended value);

// Value of a display text; throws EConvertError for anything that is not a
// number or that overflows. Restores the caller's floating-point control.
Extended TextToNumber(std::string_view text);

} // namespace scicalc
