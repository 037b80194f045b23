// SPDX-License-Identifier: GPL-3.0-or-later
// Every text NumberToText writes for a finite value reads back, as the
// decimal of the display's digits it shows; and every decimal of at most that
// many digits comes back out of NumberToText as the very text that reads to
// the same value.

#include "engine/Extended.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/PowersOfTen.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/Float80.h"
#include "tests/support/WideLiterals.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace scicalc {
namespace {

bool IsNormal(Extended value) {
    const unsigned exponent = FieldsOf(value).BiasedExponent();
    return exponent != 0 && exponent != kMaxBiasedExponent;
}

bool SameBits(Extended a, Extended b) {
    const ExtendedBits x = FieldsOf(a);
    const ExtendedBits y = FieldsOf(b);
    return x.SignExponent == y.SignExponent && x.Significand == y.Significand;
}

// The significant digits a text shows, whatever its notation.
std::string SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Half a unit of the last digit shown, relative to the value: a value
// 0,d1d2...dn x 10^E is at least 10^(E-1), half a unit is 10^(E-n) / 2.
const Extended kHalfAUnitShown = ScaleByPowerOfTen(5.0001L, -kSignificantDigits);

void ExpectReadsBack(Extended value) {
    const std::string text = NumberToText(value);
    // The largest values' digits are cut off rather than rounded up past
    // the range, which takes them up to a whole unit below the value.
    const bool cutOffAtTheTop =
        SignificantDigits(text) == SignificantDigits(NumberToText(testing::kLargest));
    Extended back = 0;
    ASSERT_NO_THROW(back = TextToNumber(text)) << text;
    if (!IsNormal(back)) {
        // Only below the smallest normal value can the shown decimal fall
        // into the denormals.
        ASSERT_LT(testing::Magnitude(value), DecimalValue("3,4E-4932")) << text;
        return;
    }
    // Half-up to the digits shown moves the value by at most half a unit of
    // the last one; reading adds only a few units of the 64th bit.
    const Extended bound = cutOffAtTheTop ? x87::Mul(kHalfAUnitShown, 2) : kHalfAUnitShown;
    ASSERT_LE(testing::Magnitude(x87::Sub(back, value)), x87::Mul(bound, testing::Magnitude(value)))
        << text;
    ASSERT_EQ(NumberToText(back), text);
}

TEST(NumberTextRoundTrip, TextsOfRandomValuesReadBack) {
    std::mt19937_64 random(1100);
    for (int i = 0; i < 200000; ++i) {
        const auto signExponent =
            static_cast<std::uint16_t>((random() & 0x8000) | (1 + random() % 32766));
        const Extended value = FromFields(signExponent, random() | (std::uint64_t{1} << 63));
        ExpectReadsBack(value);
    }
}

TEST(NumberTextRoundTrip, TextsOfValuesAroundThePlainRangeReadBack) {
    // Exponents from 2^-20 to 2^60: where plain and exponent notation meet and
    // where the digits of the calculator's everyday values are.
    std::mt19937_64 random(15);
    for (int i = 0; i < 200000; ++i) {
        const auto signExponent =
            static_cast<std::uint16_t>((random() & 0x8000) | (kExponentBias - 20 + random() % 81));
        const Extended value = FromFields(signExponent, random() | (std::uint64_t{1} << 63));
        ExpectReadsBack(value);
    }
}

// The ends of the range, either sign: the largest values, whose digits
// could round up to a decimal beyond the range, and the smallest normal ones,
// with the longest texts.
TEST(NumberTextRoundTrip, TextsAtTheEndsOfTheRangeReadBack) {
    const Extended ends[] = {
        testing::kLargest,
        FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFE),
        FromFields(0x7FFE, 0xFFFFFFFFFFFF0000),
        FromFields(0x7FFE, 0xFFFFFFF000000000),
        FromFields(0x7FFE, 0xFFF0000000000000),
        FromFields(0x7FFE, 0xF000000000000000),
        FromFields(0x7FFE, 0x8000000000000000),
        FromFields(0x0001, 0x8000000000000000),
        FromFields(0x0001, 0x8000000000000001),
        FromFields(0x0001, 0xFFFFFFFFFFFFFFFF),
    };
    for (const Extended end : ends) {
        ExpectReadsBack(end);
        ExpectReadsBack(-end);
    }
}

TEST(NumberTextRoundTrip, DecimalsOfTheDigitsShownComeBackUnchanged) {
    std::mt19937_64 random(2026);
    for (int i = 0; i < 200000; ++i) {
        // d1,d2...dn E x with d1 and dn not 0.
        const int n = 1 + static_cast<int>(random() % kSignificantDigits);
        std::string digits;
        for (int d = 0; d < n; ++d) {
            const bool edge = d == 0 || d == n - 1;
            digits += static_cast<char>('0' + (edge ? 1 + random() % 9 : random() % 10));
        }
        const bool wide = random() % 2 == 0;
        const int x =
            wide ? static_cast<int>(random() % 9860) - 4930 : static_cast<int>(random() % 24) - 6;
        std::string written(random() % 2 == 0 ? "-" : "");
        written += digits[0];
        if (n > 1) {
            written += ',';
            written += digits.substr(1);
        }
        written += 'E';
        written += std::to_string(x);

        const Extended value = TextToNumber(written);
        if (!IsNormal(value)) {
            continue;
        }
        const std::string text = NumberToText(value);
        Extended back = 0;
        ASSERT_NO_THROW(back = TextToNumber(text)) << written << " -> " << text;
        // The same digits and power of ten, in whichever notation, read to
        // the same m and k and so to the same bits.
        ASSERT_TRUE(SameBits(back, value)) << written << " -> " << text;
        ASSERT_EQ(SignificantDigits(text), digits) << written << " -> " << text;
    }
}

} // namespace
} // namespace scicalc
