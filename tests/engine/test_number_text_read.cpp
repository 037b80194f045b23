// SPDX-License-Identifier: GPL-3.0-or-later
// TextToNumber: the syntax, the values it reads, its fault and its care for
// the caller's floating-point setting.

#include "engine/Extended.h"
#include "engine/Faults.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/PowersOfTen.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/Float80.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/ShownText.h"
#include "tests/support/WideLiterals.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>

namespace scicalc {
namespace {

std::string Message(std::string_view text) {
    return testing::ConvertErrorMessage(text);
}

// The fault for `text`, or an empty message when it was read.
std::string FaultOf(std::string_view text) {
    try {
        (void)TextToNumber(text);
    } catch (const EConvertError& fault) {
        return fault.Message;
    }
    return "";
}

::testing::AssertionResult SameBits(Extended have, Extended want) {
    const ExtendedBits h = FieldsOf(have);
    const ExtendedBits w = FieldsOf(want);
    if (h.SignExponent == w.SignExponent && h.Significand == w.Significand) {
        return ::testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "%04X %016llX, want %04X %016llX", h.SignExponent,
                  static_cast<unsigned long long>(h.Significand), w.SignExponent,
                  static_cast<unsigned long long>(w.Significand));
    return ::testing::AssertionFailure() << text;
}

struct ReadCase {
    std::string_view text;
    Extended value;
};

TEST(TextToNumber, ReadsEveryFormOfTheSyntax) {
    const ReadCase cases[] = {
        {"0", 0.0L},
        {"12,5", 12.5L},
        {" 5 ", 5.0L},
        {"+5", 5.0L},
        {"-0", -0.0L},
        {"0,", 0.0L},
        {",", 0.0L},
        {"-,", -0.0L},
        {",5", 0.5L},
        {"5E", 5.0L},
        {"5E-", 5.0L},
        {"5E+", 5.0L},
        {"5e3", 5000.0L},
        {"5,E3", 5000.0L},
        {"12E-3", x87::Div(12.0L, 1000.0L)},
        {"1,5E-7", x87::Div(15.0L, 100000000.0L)},
        {"1E00000000000000001", 10.0L},
        {"1E-4999", 0.0L},
        {"-1E-4999", -0.0L},
        {"   -,25e+1  ", -2.5L},
        {"007", 7.0L},
        {"1E0499", ScaleByPowerOfTen(1.0L, 499)},
        {"1E500", ScaleByPowerOfTen(1.0L, 500)},
        {"1E1000", ScaleByPowerOfTen(1.0L, 1000)},
        {"1E4932", ScaleByPowerOfTen(1.0L, 4932)},
        {"0,1E-4931", ScaleByPowerOfTen(1.0L, -4932)},
        {"18446744073709551615", BinaryValue(0xFFFFFFFFFFFFFFFF, 0)},
        // 2^64 + 1 cannot be held: the last addition rounds to even.
        {"18446744073709551617", BinaryValue(0x1, 64)},
    };
    for (const auto& c : cases) {
        Extended value = 0;
        ASSERT_NO_THROW(value = TextToNumber(c.text)) << c.text;
        EXPECT_TRUE(SameBits(value, c.value)) << c.text;
    }
}

// The two values whose bits show the one rounding per step: 1 / 10, and
// (1 / 10^12) / 10^288 with two roundings, one unit above the value nearest
// to 10^-300 (which ends in CA).
TEST(TextToNumber, RoundsOncePerStep) {
    EXPECT_TRUE(SameBits(TextToNumber("0,1"), FromFields(16379, 0xCCCCCCCCCCCCCCCD)));
    EXPECT_TRUE(SameBits(TextToNumber("1E-300"), FromFields(15386, 0xAB70FE17C79AC6CB)));
}

TEST(TextToNumber, RefusesEverythingElseWithTheWholeTextInTheMessage) {
    const std::string_view invalid[] = {
        "",
        "   ",
        "E",
        "E5",
        "-E",
        "5EE",
        "-",
        "+",
        "- 5",
        "++5",
        "+-5",
        "\t5",
        "5\t",
        "1.5",
        "1 000",
        "5E3,5",
        "5,,",
        "1,2,3",
        "INF",
        "-INF",
        "NAN",
        "1E4933",
        "-1E4933",
        "1E5000",
        "1E-5000",
        "1E4999",
        "1,2e+-3",
        "5x",
        "0x10",
        std::string_view("5\0", 2),
        "5\xC2\xA0",    // no-break space
        "\xEF\xBC\x95", // full-width five
        "\xD9\xA5",     // Arabic-Indic five
        "5\xE2\x80\xAF"
        "000", // narrow no-break space as a group mark
    };
    for (const auto text : invalid) {
        EXPECT_EQ(FaultOf(text), Message(text)) << text;
    }
    EXPECT_EQ(FaultOf("E"), Message("E"));
    EXPECT_EQ(FaultOf("5\t"), Message("5\t"));
}

TEST(TextToNumber, OverflowIsTheOnlyRangeFault) {
    // Just inside and just beyond the largest value 1,18973149535723176502E4932.
    EXPECT_NO_THROW(TextToNumber("1,18973149535723E4932"));
    EXPECT_EQ(FaultOf("1,18973149535724E4932"), Message("1,18973149535724E4932"));
    // An overflow in the mantissa itself is caught, though the exponent
    // would bring the exact value back into range.
    const std::string manyDigits = std::string(5000, '9') + "E-4999";
    EXPECT_EQ(FaultOf(manyDigits), Message(manyDigits));
    // Underflow is silent, down to a denormal or zero.
    const Extended tiny = TextToNumber("1E-4940");
    EXPECT_EQ(FieldsOf(tiny).BiasedExponent(), 0u);
    EXPECT_GT(tiny, 0.0L);
}

// Whatever the caller had set (rounding, precision, unmasked faults, pending
// conditions) is back after a value and after a fault, and does not change
// what is read.
TEST(TextToNumber, RestoresTheCallersFloatingPointSetting) {
    const std::uint16_t original = x87::ControlWord();
    // 53-bit precision, round toward zero, overflow and invalid unmasked.
    const std::uint16_t odd = static_cast<std::uint16_t>(
        (original & ~(x87::kPrecisionMask | x87::kRoundingMask | x87::kOverflow | x87::kInvalid)) |
        0x0200 | x87::kRoundTowardZero);

    struct Outcome {
        Extended value = 0;
        bool faulted = false;
        std::uint16_t control = 0;
        std::uint16_t status = 0;
    };
    // A condition the caller left pending, raised under the default masks.
    enum class Pending { None, Inexact, ZeroDivide, Overflow };
    auto raise = [](Pending pending) {
        const Extended zero = 0;
        const Extended largest = FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFF);
        switch (pending) {
        case Pending::None:
            break;
        case Pending::Inexact:
            (void)x87::Div(1.0L, 3.0L);
            break;
        case Pending::ZeroDivide:
            (void)x87::Div(1.0L, zero);
            break;
        case Pending::Overflow:
            (void)x87::Mul(largest, largest);
            break;
        }
    };
    auto readUnder = [&](std::string_view text, Pending pending, std::uint16_t control) {
        Outcome out;
        x87::ClearExceptions();
        raise(pending);
        x87::SetControlWord(control);
        try {
            out.value = TextToNumber(text);
        } catch (const EConvertError&) {
            out.faulted = true;
        }
        out.control = x87::ControlWord();
        out.status = x87::StatusWord() & x87::kExceptionBits;
        x87::ClearExceptions();
        x87::SetControlWord(original);
        return out;
    };

    // A pending overflow that the caller unmasks would trap at the caller's
    // very next instruction, so that caller keeps overflow masked.
    const auto oddOverflowMasked = static_cast<std::uint16_t>(odd | x87::kOverflow);
    const std::tuple<Pending, std::uint16_t, std::uint16_t> pendings[] = {
        {Pending::None, odd, 0},
        {Pending::Inexact, odd, x87::kInexact},
        {Pending::ZeroDivide, odd, x87::kZeroDivide},
        {Pending::Overflow, oddOverflowMasked, x87::kOverflow | x87::kInexact},
    };
    for (const auto& [pending, control, wantStatus] : pendings) {
        SCOPED_TRACE("pending conditions " + std::to_string(wantStatus));
        const std::pair<const char*, bool> texts[] = {
            {"0,1", true}, {"1E4933", false}, {"1..", false}, {"1E-4940", true}};
        for (const auto& [text, valid] : texts) {
            const Outcome outcome = readUnder(text, pending, control);
            EXPECT_EQ(outcome.faulted, !valid) << text;
            EXPECT_EQ(outcome.control, control) << text;
            EXPECT_EQ(outcome.status, wantStatus) << text;
        }
        EXPECT_TRUE(SameBits(readUnder("0,1", pending, control).value,
                             FromFields(16379, 0xCCCCCCCCCCCCCCCD)));
    }
}

// Texts no user types but any caller may pass: each is read or refused in
// time linear in its length, without reading past its end.
TEST(TextToNumber, CopesWithHostileTexts) {
    const std::size_t million = 1000000;
    struct Hostile {
        std::string text;
        bool valid;
        Extended value;
    };
    const Hostile cases[] = {
        {std::string(million, '9'), false, 0},
        {std::string(million, '0') + "5", true, 5},
        {"0," + std::string(million, '0') + "1", true, 0},
        {"1," + std::string(million, '0'), false, 0},
        {"1E" + std::string(million, '0') + "1", true, 10},
        {"1E" + std::string(million, '1'), false, 0},
        {std::string(million, ' ') + "5" + std::string(million, ' '), true, 5},
        {std::string(1000, '-') + "5", false, 0},
        {std::string(1000, '+'), false, 0},
        {std::string(million, ','), false, 0},
        {std::string(million, 'E'), false, 0},
        {std::string(million, '\xFF'), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + ")");
        if (!c.valid) {
            EXPECT_EQ(FaultOf(c.text), Message(c.text));
            continue;
        }
        Extended value = 0;
        ASSERT_NO_THROW(value = TextToNumber(c.text));
        EXPECT_TRUE(SameBits(value, c.value));
    }

    // Random bytes, biased towards the characters of the syntax.
    std::mt19937 random(1100);
    const char alphabet[] = "0123456789,,,EEee++--    \t.\x80\xC3\xFF";
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 12, '\0');
        for (auto& c : text) {
            c = (random() % 4 == 0) ? static_cast<char>(random())
                                    : alphabet[random() % (sizeof alphabet - 1)];
        }
        try {
            const Extended value = TextToNumber(text);
            ASSERT_FALSE(testing::IsNaN(value)) << text;
            ASSERT_FALSE(testing::IsInfinity(value)) << text;
        } catch (const EConvertError& fault) {
            ASSERT_EQ(fault.Message, Message(text));
        }
    }
}

TEST(ScaleByPowerOfTen, AppliesOneRoundedFactorPerTable) {
    // 10^-300 by 10^12 and then 10^288: two roundings.
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1.0L, -300), FromFields(15386, 0xAB70FE17C79AC6CB)));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(3.0L, 0), 3.0L));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(7.0L, 2), 700.0L));
    // Small table first, then the middle one, then the large one.
    const Extended stepwise = x87::Mul(x87::Mul(x87::Mul(1.5L, 1e7L), ScaleByPowerOfTen(1, 32 * 3)),
                                       ScaleByPowerOfTen(1, 512 * 2));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1.5L, 1024 + 96 + 7), stepwise));
    // From 10^-5120 down no division is done at all.
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1e300L, -5120), 0.0L));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1.0L, -2147483647 - 1), 0.0L));
    // Beyond what the conversions pass: still a sound result.
    EXPECT_TRUE(testing::IsInfinity(ScaleByPowerOfTen(1.0L, 2147483647)));
    EXPECT_EQ(NumberToText(ScaleByPowerOfTen(FromFields(0x0000, 1), 6000)),
              testing::ShownAs("3,64519953188247460252840593E1049")); // 2^-16445 x 10^6000
}

} // namespace
} // namespace scicalc
