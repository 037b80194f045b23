// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display texts that the tests of other features expect after their
// probe sequences (1 / 3 =, 7 / 3 =, 2 sqrt, pi ...). Each is written here as
// the value the sequence computes, with more digits than any display shows,
// and made a display text by NumberToText. So those tests check their own
// feature (a key, the clipboard, what a screen reader hears, a real window)
// and not the display rule: a change of the digits shown, of their rounding
// or of the notation turns red only the number text's own tests, which pin
// the texts digit by digit.

#include "engine/NumberText.h"
#include "engine/Primitives.h"

#include <string>
#include <string_view>

namespace scicalc::testing {

// The display text of the 80-bit value nearest a decimal (in the display's
// notation) that has more digits than any display shows.
inline std::string ShownAs(std::string_view decimal) {
    return NumberToText(TextToNumber(decimal));
}

namespace probe {

// 1 / 3 =
inline std::string OneThird() {
    return ShownAs("0,3333333333333333333333333");
}

// 7 / 3 =
inline std::string SevenThirds() {
    return ShownAs("2,333333333333333333333333");
}

// 7 / 3 = +/-
inline std::string MinusSevenThirds() {
    return ShownAs("-2,333333333333333333333333");
}

// 10 / 3 =
inline std::string TenThirds() {
    return ShownAs("3,333333333333333333333333");
}

// 1 / 3 = * 3 =: equals leaves only the digits shown, so the product is of
// the third as the display reads it back.
inline std::string ShownThirdTimesThree() {
    return NumberToText(Multiply(TextToNumber(OneThird()), 3));
}

// 2 sqrt, and 2 x^y 30 sin =
inline std::string SquareRootOfTwo() {
    return ShownAs("1,414213562373095048801689");
}

// 1 inv ln
inline std::string E() {
    return ShownAs("2,718281828459045235360287");
}

// pi
inline std::string Pi() {
    return ShownAs("3,141592653589793238462643");
}

// 10 + pi =
inline std::string TenPlusPi() {
    return ShownAs("13,14159265358979323846264");
}

// 2 x^y 1E2 =
inline std::string TwoToTheHundred() {
    return ShownAs("1267650600228229401496703205376");
}

// 20 n!
inline std::string FactorialOfTwenty() {
    return ShownAs("2432902008176640000");
}

// 60 n!
inline std::string FactorialOfSixty() {
    return ShownAs("8,320987112741390144276341E81");
}

// 180 sin, 90 cos and 90 tan: the angle in radians is a multiple of the
// 80-bit value nearest pi, which lies just above pi, and these are the
// exact functions of those arguments.
inline std::string SineOfHalfATurn() {
    return ShownAs("-5,016557612668332023557327E-20");
}

inline std::string CosineOfAQuarterTurn() {
    return ShownAs("-2,508278806334166011778664E-20");
}

inline std::string TangentOfAQuarterTurn() {
    return ShownAs("-3,986797629811710706723243E19");
}

} // namespace probe

} // namespace scicalc::testing
