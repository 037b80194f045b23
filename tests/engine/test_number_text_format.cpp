// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText: the digits and layout of every kind of value.

#include "engine/Extended.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
// After <cstdint>: MPFR then declares its functions on uintmax_t.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace scicalc {
namespace {

Extended Read(const char* text) {
    return TextToNumber(text);
}

struct FormatCase {
    const char* what;
    Extended value;
    const char* text;
};

TEST(NumberToText, WritesTheDisplayTextOfEachValue) {
    const Extended pi = FromFields(0x4000, 0xC90FDAA22168C235);
    const FormatCase cases[] = {
        {"0", 0.0L, "0"},
        {"negative zero", -0.0L, "0"},
        {"smallest denormal", FromFields(0x0000, 1), "0"},
        {"largest negative denormal", FromFields(0x8000, 0x7FFFFFFFFFFFFFFF), "0"},
        {"pseudo-denormal", FromFields(0x0000, 0x8000000000000000), "0"},
        {"0,1 + 0,2", x87::Add(Read("0,1"), Read("0,2")), "0,3"},
        {"1 / 3", x87::Div(1.0L, 3.0L), "0,333333333333333"},
        {"2 / 3", x87::Div(2.0L, 3.0L), "0,666666666666667"},
        {"-2 / 3", x87::Div(-2.0L, 3.0L), "-0,666666666666667"},
        {"10 / 3", x87::Div(10.0L, 3.0L), "3,33333333333333"},
        {"pi", pi, "3,14159265358979"},
        {"-2,5", Read("-2,5"), "-2,5"},
        {"1000", Read("1000"), "1000"},
        {"10^14", Read("100000000000000"), "100000000000000"},
        {"123456789012345", Read("123456789012345"), "123456789012345"},
        {"999999999999999", Read("999999999999999"), "999999999999999"},
        {"999999999999999,5", Read("999999999999999,5"), "1E15"},
        {"99999999999999,95", Read("99999999999999,95"), "100000000000000"},
        {"9,999999999999995", Read("9,999999999999995"), "10"},
        {"10^15", Read("1000000000000000"), "1E15"},
        {"1234567890123456", Read("1234567890123456"), "1,23456789012346E15"},
        {"123456789012345678", Read("123456789012345678"), "1,23456789012346E17"},
        {"2^64", FromFields(0x403F, 0x8000000000000000), "1,84467440737096E19"},
        {"1E20", Read("1E20"), "1E20"},
        {"-1E20", Read("-1E20"), "-1E20"},
        {"0,001", Read("0,001"), "0,001"},
        {"0,0001", Read("0,0001"), "0,0001"},
        {"0,00012345", Read("0,00012345"), "0,00012345"},
        {"0,00009999", Read("0,00009999"), "9,999E-5"},
        {"0,000099999999999999995", Read("0,000099999999999999995"), "0,0001"},
        {"0,00001", Read("0,00001"), "1E-5"},
        {"0,000001", Read("0,000001"), "1E-6"},
        {"1,5E-7", Read("1,5E-7"), "1,5E-7"},
        {"-1,5E-7", Read("-1,5E-7"), "-1,5E-7"},
        {"1E-300", Read("1E-300"), "1E-300"},
        {"9,99E-206", Read("9,99E-206"), "9,99E-206"},
        {"0,12345678901234549999", Read("0,12345678901234549999"), "0,123456789012346"},
        {"0,123456789012345499", Read("0,123456789012345499"), "0,123456789012345"},
        {"positive infinity", FromFields(0x7FFF, 0x8000000000000000), "INF"},
        {"negative infinity", FromFields(0xFFFF, 0x8000000000000000), "-INF"},
        {"quiet NaN", FromFields(0x7FFF, 0xC000000000000000), "NAN"},
        {"negative quiet NaN", FromFields(0xFFFF, 0xC000000000000000), "NAN"},
        {"signalling NaN", FromFields(0x7FFF, 0x8000000000000001), "NAN"},
        {"negative signalling NaN", FromFields(0xFFFF, 0xA000000000000000), "NAN"},
        // Top exponent with the integer bit clear counts as an infinity,
        // whatever the fraction holds.
        {"pseudo-infinity", FromFields(0x7FFF, 0x0000000000000000), "INF"},
        {"negative pseudo-NaN", FromFields(0xFFFF, 0x4000000000000001), "-INF"},
        // An unnormal is an invalid operand to the processor: it computes
        // NaN from it, and the display says so.
        {"unnormal", FromFields(0x3FFF, 0x4000000000000000), "NAN"},
        {"negative unnormal", FromFields(0xBFFF, 0x0000000000000001), "NAN"},
        {"pseudo-zero", FromFields(0x4000, 0x0000000000000000), "NAN"},
        // The ends of the normal range: the longest texts there are.
        {"largest value", FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1,18973149535723E4932"},
        {"smallest normal", FromFields(0x0001, 0x8000000000000000), "3,36210314311209E-4932"},
        {"negative smallest normal", FromFields(0x8001, 0x8000000000000000),
         "-3,36210314311209E-4932"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.value), c.text) << c.what;
    }
}

TEST(NumberToText, SwitchesNotationAtTheEdgesOfThePlainRange) {
    const std::pair<const char*, const char*> cases[] = {
        {"0,0001", "0,0001"},
        {"0,00012", "0,00012"},
        {"0,00009999999999999994", "9,99999999999999E-5"},
        {"999999999999999", "999999999999999"},
        {"999999999999999,4", "999999999999999"},
        {"99999999999999,9", "99999999999999,9"},
        {"1E14", "100000000000000"},
        {"1,5E14", "150000000000000"},
        {"12345678901234,5", "12345678901234,5"},
        {"0,1", "0,1"},
        {"1", "1"},
        {"-1", "-1"},
        {"10", "10"},
        {"1E15", "1E15"},
        {"1,5E15", "1,5E15"},
        {"1E16", "1E16"},
        {"2E-4", "0,0002"},
        {"1E-4", "0,0001"},
        {"1E-5", "1E-5"},
        {"1E4932", "1E4932"},
        {"123,456", "123,456"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(NumberToText(TextToNumber(in)), out) << in;
    }
}

TEST(NumberToText, DigitsAreFifteenSignificantAtMostWithAFirstNonZeroDigit) {
    const DecimalDigits third = GenerateDigits(x87::Div(1.0L, 3.0L));
    EXPECT_EQ(third.Text(), "333333333333333");
    EXPECT_EQ(third.Exponent, 0);
    EXPECT_FALSE(third.Negative);

    const DecimalDigits big = GenerateDigits(TextToNumber("-1E20"));
    EXPECT_EQ(big.Text(), "1");
    EXPECT_EQ(big.Exponent, 21);
    EXPECT_TRUE(big.Negative);

    const DecimalDigits allNines = GenerateDigits(TextToNumber("9,999999999999995"));
    EXPECT_EQ(allNines.Text(), "1");
    EXPECT_EQ(allNines.Exponent, 2);

    EXPECT_EQ(GenerateDigits(0.0L).Text(), "");
}

// The digits agree with a correct 15-digit rounding of the exact value
// whenever that value is not close to a rounding boundary: that is where the
// 18-digit intermediate and its half-up rule can differ, and nowhere else.
// MPFR's exact formatting serves as the independent reference: the C
// library's would do only where its long double holds every 80-bit value,
// which on most processors it does not.
std::string Scientific(int digitsAfterPoint, std::uint16_t exponent, std::uint64_t significand) {
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_uj_2exp(x, significand, static_cast<long>(exponent) - 16383 - 63, MPFR_RNDN);
    char text[64];
    mpfr_snprintf(text, sizeof text, "%.*Re", digitsAfterPoint, x);
    mpfr_clear(x);
    return text;
}

TEST(NumberToText, AgreesWithCorrectRoundingAwayFromTies) {
    std::mt19937_64 random(20261220);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(1 + random() % 32766);
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const Extended value = FromFields(exponent, significand);

        const std::string exact = Scientific(29, exponent, significand);
        // exact is d.dddd...e+X: digits 16 to 30 tell how near a tie it is.
        const std::string digits = exact.substr(0, 1) + exact.substr(2, 29);
        const double tail = std::stod("0." + digits.substr(15));
        if (tail > 0.495 && tail < 0.505) {
            continue;
        }
        const std::string rounded = Scientific(14, exponent, significand);
        std::string want = rounded.substr(0, 1) + rounded.substr(2, 14);
        const int wantExponent = std::atoi(rounded.c_str() + rounded.find('e') + 1) + 1;
        while (want.back() == '0') {
            want.pop_back();
        }

        const DecimalDigits have = GenerateDigits(value);
        ASSERT_EQ(have.Text(), want) << exact;
        ASSERT_EQ(have.Exponent, wantExponent) << exact;
        ++compared;
    }
    EXPECT_GT(compared, 19000);
}

// The text of 10^p: plain from 0,0001 up to 10^14, exponent notation beyond.
std::string TextOfPowerOfTen(int p) {
    if (p >= 0 && p < 15) {
        return std::string(1, '1').append(static_cast<std::size_t>(p), '0');
    }
    if (p < 0 && p >= -4) {
        return std::string("0,").append(static_cast<std::size_t>(-p - 1), '0').append(1, '1');
    }
    return std::string("1E").append(std::to_string(p));
}

// One value at each power of ten and the largest value below it: where the
// exponent estimate and its two corrections are decided.
TEST(NumberToText, HandlesEveryDecimalMagnitude) {
    for (int p = -4931; p <= 4932; ++p) {
        const Extended atPower = TextToNumber("1E" + std::to_string(p));
        const ExtendedBits bits = FieldsOf(atPower);
        if (bits.BiasedExponent() == 0) {
            continue;
        }
        EXPECT_EQ(NumberToText(atPower), TextOfPowerOfTen(p));

        const Extended below =
            bits.Significand == std::uint64_t{1} << 63
                ? FromFields(static_cast<std::uint16_t>(bits.SignExponent - 1), ~std::uint64_t{0})
                : FromFields(bits.SignExponent, bits.Significand - 1);
        if (FieldsOf(below).BiasedExponent() != 0) {
            EXPECT_EQ(NumberToText(below), TextOfPowerOfTen(p));
        }
    }
}

TEST(NumberToText, EveryBitPatternHasAShortTextOfDisplayCharacters) {
    std::mt19937_64 random(4932);
    for (int i = 0; i < 100000; ++i) {
        const auto signExponent = static_cast<std::uint16_t>(random());
        const Extended value = FromFields(signExponent, random());
        const std::string text = NumberToText(value);
        ASSERT_LE(text.size(), 23u) << text;
        ASSERT_FALSE(text.empty());
        if (text != "INF" && text != "-INF" && text != "NAN") {
            ASSERT_EQ(text.find_first_not_of("0123456789,-E"), std::string::npos) << text;
        }
    }
}

// The text depends on the value alone, not on the caller's rounding or
// precision, and the caller's setting and conditions are left as they were.
TEST(NumberToText, IgnoresAndKeepsTheCallersFloatingPointSetting) {
    const std::uint16_t original = x87::ControlWord();
    // 24-bit precision (field 0), round up.
    const std::uint16_t odd = static_cast<std::uint16_t>(
        (original & ~(x87::kPrecisionMask | x87::kRoundingMask)) | x87::kRoundUp);
    const Extended third = x87::Div(1.0L, 3.0L);
    x87::ClearExceptions();
    x87::SetControlWord(odd);
    const std::string underOdd = NumberToText(third);
    const std::uint16_t controlAfter = x87::ControlWord();
    const std::uint16_t statusAfter = x87::StatusWord();
    x87::SetControlWord(original);
    EXPECT_EQ(underOdd, NumberToText(third));
    EXPECT_EQ(controlAfter, odd);
    EXPECT_EQ(statusAfter & x87::kExceptionBits, 0);
}

} // namespace
} // namespace scicalc
