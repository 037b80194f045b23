// SPDX-License-Identifier: GPL-3.0-or-later
// The two conversions over a million random inputs each, seeded so that a
// failure repeats: random 80-bit patterns through NumberToText and back, and
// random texts of the reader's syntax (and near misses) through TextToNumber.
// The laws checked are those of tests/support/ConversionChecks.h.

#include "engine/FloatEnv.h"
#include "tests/support/ConversionChecks.h"
#include "tests/support/Float80.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace scicalc::testing {
namespace {

constexpr int kShards = 4;
constexpr int kPerShard = 250'000; // a million inputs of each kind in all

class ConversionProperties : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    std::mt19937_64 random{0x5C1CA1Cull + static_cast<unsigned>(GetParam())};
};

// Mostly normal values of any exponent, the rest any pattern at all
// (denormals, pseudo-denormals, unnormals, infinities, NaNs).
Extended RandomPattern(std::mt19937_64& random) {
    std::uint64_t a = random(), b = random();
    Float80Bits bits{a, static_cast<std::uint16_t>(b)};
    if ((b >> 16) % 8 != 0) {
        bits.significand |= 1ull << 63;
        int exponent = 1 + static_cast<int>((b >> 24) % 32766);
        bits.signExponent = static_cast<std::uint16_t>((bits.signExponent & 0x8000) | exponent);
    }
    return FromBits(bits);
}

TEST_P(ConversionProperties, EveryPatternHasASoundTextThatReadsBack) {
    for (int i = 0; i < kPerShard; ++i) {
        Extended value = RandomPattern(random);
        // One in 64 also runs under a caller's setting other than the default.
        std::uint16_t caller = i % 64 == 0 ? OtherControl(i / 64) : 0;
        std::string fault = CheckNumberToText(value, caller);
        ASSERT_EQ(fault, "") << "pattern " << i;
    }
}

// Texts built from the reader's syntax with every optional part tried, and
// now and then one character replaced to make a near miss.
std::string RandomText(std::mt19937_64& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += static_cast<char>('0' + pick(10));
        }
        return s;
    };
    std::string text(pick(4) == 0 ? pick(3) : 0, ' ');
    text += std::string("\0+-", 3).substr(pick(3), 1);
    if (text.back() == '\0') {
        text.pop_back();
    }
    // Short mantissas most of the time (their digits must come back
    // exactly), long ones with leading or trailing zeros sometimes.
    int wholeLength = pick(6) == 0 ? pick(40) : pick(8);
    std::string whole = digits(wholeLength);
    if (pick(4) == 0) {
        whole = std::string(pick(5), '0') + whole;
    }
    text += whole;
    if (pick(2) == 0) {
        text += ',' + digits(pick(6) == 0 ? pick(40) : pick(8));
    }
    if (pick(2) == 0) {
        text += pick(2) ? 'E' : 'e';
        text += std::string("\0+-", 3).substr(pick(3), 1);
        if (text.back() == '\0') {
            text.pop_back();
        }
        // Exponents across the whole range and past it, often near either
        // end of the range, leading zeros too.
        int band = pick(3);
        int power = band == 0 ? pick(10000) : band == 1 ? 4890 + pick(80) : pick(400);
        text += std::string(pick(4) == 0 ? pick(3) : 0, '0');
        if (pick(8) != 0) {
            text += std::to_string(power);
        }
    }
    text += std::string(pick(4) == 0 ? pick(3) : 0, ' ');
    if (pick(10) == 0 && !text.empty()) {
        text[pick(static_cast<int>(text.size()))] = static_cast<char>(32 + pick(95));
    }
    return text;
}

TEST_P(ConversionProperties, EveryTextIsReadByTheSyntaxAndItsDigitsComeBack) {
    for (int i = 0; i < kPerShard; ++i) {
        std::string text = RandomText(random);
        std::uint16_t caller = i % 64 == 0 ? OtherControl(i / 64) : 0;
        std::string fault = CheckTextToNumber(text, caller);
        ASSERT_EQ(fault, "") << "text " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ConversionProperties, ::testing::Range(0, kShards));

} // namespace
} // namespace scicalc::testing
