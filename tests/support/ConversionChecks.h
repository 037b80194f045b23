// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The laws the two number-text conversions obey for every input, as checks
// that return an empty text when they hold and a description of the first
// broken one otherwise. The fuzz targets and the seeded property tests share
// them, so a fault the fuzzer finds reads the same as a failing test.

#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/Float80.h"
#include "tests/support/ShownText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace scicalc::testing {

// The control word fields with a meaning (bit 6 is reserved and reads back
// as set on current processors).
inline constexpr std::uint16_t kControlFields = 0x1F3F;

inline std::uint16_t ControlInForce() {
    return x87::ControlWord() & kControlFields;
}

// A caller's setting other than the default, picked by a few bits: another
// rounding direction and/or a shorter precision, exceptions still masked.
inline std::uint16_t OtherControl(unsigned pick) {
    static constexpr std::uint16_t kVariants[] = {
        x87::kRoundTowardZero | x87::kPrecision64,
        x87::kRoundUp | x87::kPrecision64,
        x87::kRoundDown | x87::kPrecision64,
        x87::kRoundNearest | 0x0200,    // 53-bit significand
        x87::kRoundTowardZero | 0x0000, // 24-bit significand
    };
    std::uint16_t cw = kHardwareFloatControl & ~(x87::kRoundingMask | x87::kPrecisionMask);
    return cw | kVariants[pick % (sizeof kVariants / sizeof kVariants[0])];
}

inline std::string Hex(Extended value) {
    Float80Bits bits = BitsOf(value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04X:%016llX", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return buffer;
}

inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out + "\"";
}

// NumberToText of any ten-byte pattern: never throws, keeps the caller's
// setting, at most kLongestText characters of the allowed kinds, "0" for
// biased exponent 0, "INF"/"-INF"/"NAN" by the significand for exponent
// 32767. For a normal value, the text obeys the layout, is accepted by
// TextToNumber, lies within half a unit of its last digit of the value (a
// whole unit for the largest values, cut off rather than rounded up past the
// range), and the value it reads back to shows the same text again.
inline std::string CheckNumberToText(Extended value, std::uint16_t callerControl = 0) {
    const std::string what = "NumberToText(" + Hex(value) + ")";
    std::string text;
    try {
        text = NumberToText(value);
    } catch (...) {
        return what + " threw";
    }
    if (ControlInForce() != kHardwareFloatControl) {
        return what + " left the floating-point setting changed";
    }
    if (callerControl != 0) {
        x87::SetControlWord(callerControl);
        std::string other;
        try {
            other = NumberToText(value);
        } catch (...) {
            other = "(threw)";
        }
        std::uint16_t after = ControlInForce();
        ResetFloatEnvironment();
        if (after != (callerControl & kControlFields)) {
            return what + " did not keep the caller's setting";
        }
        if (other != text) {
            return what + " depends on the caller's setting: " + Quoted(text) + " then " +
                   Quoted(other);
        }
    }
    if (text.size() > static_cast<std::size_t>(kLongestText)) {
        return what + " wrote " + Quoted(text) + ", longer than " + std::to_string(kLongestText) +
               " characters";
    }
    bool special = text == "INF" || text == "-INF" || text == "NAN";
    for (char c : text) {
        if (!special && !IsDigit(c) && c != ',' && c != '-' && c != 'E') {
            return what + " wrote the character " + Quoted(std::string(1, c));
        }
    }
    Float80Bits bits = BitsOf(value);
    if (bits.biasedExponent() == 0) {
        return text == "0" ? "" : what + " wrote " + Quoted(text) + " for exponent 0";
    }
    if (bits.biasedExponent() == 0x7FFF) {
        bool infinity = bits.significand == (1ull << 63) || !bits.integerBit();
        std::string expected = infinity ? (bits.negative() ? "-INF" : "INF") : "NAN";
        return text == expected ? "" : what + " wrote " + Quoted(text) + ", not " + expected;
    }
    if (!bits.integerBit()) {
        return {}; // an unnormal: no value the processor computes with
    }
    if (special || text == "0") {
        return what + " wrote " + Quoted(text) + " for a normal value";
    }
    ShownNumber shown;
    if (std::string fault = ReadShownNumber(text, shown); !fault.empty()) {
        return what + " wrote " + Quoted(text) + ": " + fault;
    }
    if (shown.negative != bits.negative()) {
        return what + " wrote " + Quoted(text) + " with the wrong sign";
    }
    Extended back;
    try {
        back = TextToNumber(text);
    } catch (const EConvertError&) {
        return what + " wrote " + Quoted(text) + ", which TextToNumber refuses";
    }
    if (!IsNormal(back)) {
        return {}; // the text of a value at the bottom of the range reads back as a denormal
    }
    // The shown digits as an integer of the display's digits: half a unit of
    // its last place over it bounds the relative distance of the value from
    // its text.
    std::string padded = shown.digits + std::string(kSignificantDigits - shown.digits.size(), '0');
    Extended mantissa = 0;
    for (char c : padded) {
        mantissa = x87::Add(x87::Mul(mantissa, 10), c - '0');
    }
    Extended distance = Magnitude(x87::Sub(value, back));
    Extended magnitude = Magnitude(back);
    const bool cutOffAtTheTop = text.ends_with(NumberToText(kLargest));
    const Extended unitsAway = cutOffAtTheTop ? 1.0L : 0.5L;
    bool close = distance <= x87::Mul(magnitude, x87::Add(x87::Div(unitsAway, mantissa), 1e-17L));
    ResetFloatEnvironment(); // the check's own arithmetic leaves flags behind
    if (!close) {
        return what + " wrote " + Quoted(text) + ", which is not the value to " +
               std::to_string(kSignificantDigits) + " digits";
    }
    std::string again = NumberToText(back);
    if (again != text) {
        return what + " wrote " + Quoted(text) + ", which reads back to a value shown as " +
               Quoted(again);
    }
    return {};
}

// TextToNumber of any text: a value or EConvertError with the exact message,
// nothing else; it accepts exactly the texts of its syntax whose value is in
// range, keeps the caller's setting and computes under its own; the sign of
// the value is the sign of the text; a text of few digits shows those digits
// again; and every value it gives passes CheckNumberToText.
inline std::string CheckTextToNumber(std::string_view text, std::uint16_t callerControl = 0) {
    const std::string what = "TextToNumber(" + Quoted(text) + ")";
    TextSyntax syntax = ReadSyntax(text);
    Extended value = 0;
    bool accepted = false;
    try {
        value = TextToNumber(text);
        accepted = true;
    } catch (const EConvertError& fault) {
        if (fault.Message != ConvertErrorMessage(text)) {
            return what + " raised the message " + Quoted(fault.Message);
        }
    } catch (...) {
        return what + " threw something other than EConvertError";
    }
    if (ControlInForce() != kHardwareFloatControl) {
        return what + " left the floating-point setting changed";
    }
    if (callerControl != 0) {
        x87::SetControlWord(callerControl);
        Extended other = 0;
        bool otherAccepted = false;
        try {
            other = TextToNumber(text);
            otherAccepted = true;
        } catch (...) {
        }
        std::uint16_t after = ControlInForce();
        ResetFloatEnvironment();
        if (after != (callerControl & kControlFields)) {
            return what + " did not restore the caller's setting";
        }
        if (otherAccepted != accepted || (accepted && !SameBits(other, value))) {
            return what + " depends on the caller's setting";
        }
    }
    if (!accepted) {
        if (syntax.valid && SurelyInRange(syntax)) {
            return what + " refused a text of the syntax whose value is in range";
        }
        return {};
    }
    if (!syntax.valid) {
        return what + " accepted a text outside the syntax, giving " + Hex(value);
    }
    if (SurelyOverflows(syntax)) {
        return what + " accepted a value beyond the largest, giving " + Hex(value);
    }
    if (!IsFiniteOperand(value)) {
        return what + " gave the non-finite " + Hex(value);
    }
    if (BitsOf(value).negative() != syntax.negative) {
        return what + " gave " + Hex(value) + " with the wrong sign";
    }
    if (syntax.significant.empty() && (BitsOf(value).significand != 0)) {
        return what + " gave " + Hex(value) + " for a zero";
    }
    if (DigitsSurviveRoundTrip(syntax)) {
        std::string shownText = NumberToText(value);
        ShownNumber shown;
        if (!ReadShownNumber(shownText, shown).empty() || shown.digits != syntax.significant ||
            shown.exponent != syntax.pointExponent) {
            return what + " gave " + Hex(value) + ", shown as " + Quoted(shownText);
        }
    }
    return CheckNumberToText(value);
}

} // namespace scicalc::testing
