// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent readings of number texts, used to judge the two conversions
// from the outside: what a display text of a finite value says, checked
// against every layout rule, and which texts the reader must accept, by the
// syntax alone. Written from the rules, not from the engine's code, so that
// a fault in one is not copied into the other.

#include "engine/NumberText.h"
#include "engine/StringTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace scicalc::testing {

// A display text of a normal value: +-0.d1...dn x 10^exponent.
struct ShownNumber {
    bool negative = false;
    std::string digits; // 1 to kSignificantDigits digits, first and last not 0
    int exponent = 0;
};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// Reads a text written for a normal value and checks its layout: plain
// notation exactly for exponents kPlainLowestExponent to
// kPlainHighestExponent, otherwise one digit, an optional fraction and "E"
// with the exponent minus one (no "+", no leading zeros); at most
// kSignificantDigits significant digits and no trailing zero in any fraction.
// Returns an empty text when the layout holds, else what is wrong.
inline std::string ReadShownNumber(std::string_view text, ShownNumber& out) {
    out = {};
    if (text.size() > static_cast<std::size_t>(kLongestText)) {
        return "longer than " + std::to_string(kLongestText) + " characters";
    }
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') {
        out.negative = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return "no mantissa";
    }
    std::size_t ePos = rest.find('E');
    if (ePos != std::string_view::npos) {
        std::string_view mantissa = rest.substr(0, ePos), power = rest.substr(ePos + 1);
        if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') {
            return "exponent notation must start with a digit 1 to 9";
        }
        out.digits = std::string(mantissa.substr(0, 1));
        if (mantissa.size() > 1) {
            std::string_view fraction = mantissa.substr(2);
            if (mantissa[1] != ',' || fraction.empty() || !AllDigits(fraction) ||
                fraction.back() == '0') {
                return "malformed mantissa in exponent notation";
            }
            out.digits += fraction;
        }
        bool negativePower = !power.empty() && power[0] == '-';
        if (negativePower) {
            power.remove_prefix(1);
        }
        if (power.empty() || power.size() > 5 || !AllDigits(power) || power[0] == '0') {
            return "malformed exponent";
        }
        int x = std::stoi(std::string(power));
        out.exponent = (negativePower ? -x : x) + 1;
        if (out.exponent <= kPlainHighestExponent && out.exponent >= kPlainLowestExponent) {
            return "exponent notation for a magnitude that is shown plainly";
        }
    } else if (rest.size() >= 2 && rest.substr(0, 2) == "0,") {
        std::string_view fraction = rest.substr(2);
        std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos || !AllDigits(fraction) || fraction.back() == '0') {
            return "malformed fraction below 1";
        }
        if (static_cast<int>(zeros) > -kPlainLowestExponent) {
            return "plain notation below the plain range";
        }
        out.exponent = -static_cast<int>(zeros);
        out.digits = fraction.substr(zeros);
    } else {
        std::size_t comma = rest.find(',');
        std::string_view whole = rest.substr(0, comma);
        if (whole.empty() || !AllDigits(whole) || whole[0] == '0') {
            return "malformed whole part";
        }
        if (whole.size() > static_cast<std::size_t>(kPlainHighestExponent)) {
            return "plain notation above the plain range";
        }
        out.exponent = static_cast<int>(whole.size());
        out.digits = whole;
        if (comma != std::string_view::npos) {
            std::string_view fraction = rest.substr(comma + 1);
            if (fraction.empty() || !AllDigits(fraction) || fraction.back() == '0') {
                return "malformed fraction";
            }
            out.digits += fraction;
        } else {
            out.digits.erase(out.digits.find_last_not_of('0') + 1);
        }
    }
    if (out.digits.size() > static_cast<std::size_t>(kSignificantDigits)) {
        return "more than " + std::to_string(kSignificantDigits) + " significant digits";
    }
    return {};
}

// The reader's syntax: spaces, one optional sign, digits with at most one
// comma (at least one of them), an optional exponent letter with an
// optional sign and digits read until the exponent reaches 500, spaces.
struct TextSyntax {
    bool valid = false;
    bool negative = false;
    // The mantissa's digits from its first nonzero digit to its last digit:
    // the length of the integer the reader accumulates (0 for a zero).
    long long accumulatedLength = 0;
    // The significant digits, without leading or trailing zeros.
    std::string significant;
    // The value is 0.significant x 10^pointExponent.
    long long pointExponent = 0;
};

inline TextSyntax ReadSyntax(std::string_view text) {
    TextSyntax syntax;
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        syntax.negative = text[i] == '-';
        ++i;
    }
    std::string mantissa;
    long long fractionDigits = 0;
    bool consumed = false;
    while (i < n && IsDigit(text[i])) {
        mantissa += text[i++];
        consumed = true;
    }
    if (i < n && text[i] == ',') {
        ++i;
        consumed = true;
        while (i < n && IsDigit(text[i])) {
            mantissa += text[i++];
            ++fractionDigits;
        }
    }
    if (!consumed) {
        return syntax;
    }
    long long x = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativePower = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativePower = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i]) && x < 500) {
            x = 10 * x + (text[i++] - '0');
        }
        if (negativePower) {
            x = -x;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return syntax;
    }
    syntax.valid = true;
    std::size_t first = mantissa.find_first_not_of('0');
    if (first != std::string::npos) {
        syntax.accumulatedLength = static_cast<long long>(mantissa.size() - first);
        syntax.significant = mantissa.substr(first);
        syntax.significant.erase(syntax.significant.find_last_not_of('0') + 1);
        syntax.pointExponent = syntax.accumulatedLength + x - fractionDigits;
    }
    return syntax;
}

// The largest value is about 1.19E4932: a text whose accumulated integer
// and final value both stay below 10^4932 is surely in range, one of whose
// magnitudes reaches 10^4933 surely is not; the reader's own roundings decide
// the thin band between.
inline bool SurelyInRange(const TextSyntax& s) {
    return s.significant.empty() || (s.accumulatedLength <= 4932 && s.pointExponent <= 4932);
}

inline bool SurelyOverflows(const TextSyntax& s) {
    return !s.significant.empty() && (s.accumulatedLength >= 4934 || s.pointExponent >= 4934);
}

// Texts whose few significant digits must come back exactly through
// NumberToText: at most as many digits as the display shows, well inside the
// normal range, and a mantissa short enough that the reader's roundings
// cannot add up to half a unit of the digit after them.
inline bool DigitsSurviveRoundTrip(const TextSyntax& s) {
    return s.valid && !s.significant.empty() &&
           s.significant.size() <= static_cast<std::size_t>(kSignificantDigits) &&
           s.accumulatedLength <= 1000 && s.pointExponent >= -4900 && s.pointExponent <= 4900;
}

// The conversion fault's message for text: the string table's format with
// the text in place of its "%s".
inline std::string ConvertErrorMessage(std::string_view text) {
    const std::string_view format = texts::kInvalidFloat;
    const std::size_t at = format.find("%s");
    std::string message;
    message.reserve(format.size() + text.size());
    message.append(format.substr(0, at));
    message.append(text);
    message.append(format.substr(at + 2));
    return message;
}

} // namespace scicalc::testing
