// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random key sequences, value patterns and texts that the units are
// compared on: side by side in one process where the x87 is the build's
// own, and against the record of the x87's answers everywhere else. Made
// with std::mt19937_64, whose sequence the standard fixes, so each seed
// gives the same workload on every processor.

#include "tests/support/KeyNotation.h"
#include "tests/units/UnitSide.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace unit_sides {

inline constexpr int kKeySequences = 20000;
inline constexpr int kPatterns = 300000;
inline constexpr int kTexts = 300000;

inline std::mt19937_64 KeySequenceRandom() {
    return std::mt19937_64(20261221);
}
inline std::mt19937_64 PatternRandom() {
    return std::mt19937_64(1221);
}
inline std::mt19937_64 TextRandom() {
    return std::mt19937_64(2112);
}

// The keys drawn apart from the rest: the digits by their digit, the
// separator, the exponent mark and the sign change; the random key is left
// out, since it reads a clock.
inline bool DrawnApart(const scicalc::KeySkin& key) {
    using enum scicalc::KeyTag;
    return scicalc::IsNumberLetter(key.Letter) || key.Tag == SignChange || key.Tag == Random;
}

// Every other key of the key table, in Tag order.
inline const std::vector<int>& OtherKeys() {
    static const std::vector<int> others = [] {
        std::vector<int> tags;
        for (int tag = 0; tag < scicalc::kKeyCount; ++tag) {
            if (!DrawnApart(scicalc::SkinOfTag(tag))) {
                tags.push_back(tag);
            }
        }
        return tags;
    }();
    return others;
}

// Keys as a user types them, weighted to entry, with every other key and
// long runs of one operator.
inline std::vector<int> RandomKeys(std::mt19937_64& random) {
    using scicalc::testing::KeyTags;
    static const std::vector<int> digits = KeyTags("0123456789");
    static const std::vector<int> separatorAndMark = KeyTags(",E");
    static const int signChange = KeyTags("+/-").front();
    const std::vector<int>& others = OtherKeys();
    std::vector<int> tags(1 + random() % 40);
    for (int& tag : tags) {
        const unsigned pick = random() % 16;
        if (pick < 8) {
            tag = digits[random() % digits.size()];
        } else if (pick < 10) {
            tag = separatorAndMark[pick - 8];
        } else if (pick == 10) {
            tag = signChange;
        } else {
            tag = others[random() % others.size()];
        }
    }
    return tags;
}

// Pattern i of a workload: every other one normal, the class that has digits.
inline Fields RandomPattern(std::mt19937_64& random, int i) {
    Fields value{static_cast<std::uint16_t>(random()), random()};
    if (i % 2 == 0) {
        value.signExponent =
            static_cast<std::uint16_t>((value.signExponent & 0x8000) | (1 + random() % 32766));
        value.significand |= std::uint64_t{1} << 63;
    }
    return value;
}

// Text i of a workload: digits, separators, exponent marks, signs, blanks
// and letters, and every fourth one a long exponent at the range's ends.
inline std::string RandomText(std::mt19937_64& random, int i) {
    const char alphabet[] = "0123456789012345678901234567890123456789,,,EE-- +e";
    std::string text(1 + random() % 30, ' ');
    for (char& c : text) {
        c = alphabet[random() % (sizeof alphabet - 1)];
    }
    if (i % 4 == 0) {
        // One draw to a statement: the operands of + are evaluated in an
        // order the compiler chooses.
        const std::uint64_t digits = random() % 1000;
        const bool negative = random() % 2 != 0;
        const std::uint64_t exponent = 4900 + random() % 80;
        text = std::to_string(digits) + "E" + (negative ? "-" : "") + std::to_string(exponent);
    }
    return text;
}

} // namespace unit_sides
