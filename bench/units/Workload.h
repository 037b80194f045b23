// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks of both units run on, as plain numbers and key
// sequences in the tests' notation, so that no value depends on which unit
// computed it.

#include <cstdint>
#include <random>
#include <vector>

namespace scicalc::bench {

// One value of the mix, as its fields; Hundredths asks for the value divided
// by 100 (a whole number below 100000 becomes a short decimal).
struct ValueFields {
    std::uint16_t SignExponent;
    std::uint64_t Significand;
    bool Hundredths;
};

// A mix like a session's: everyday magnitudes with full 64-bit fractions,
// short decimals, and values from the whole exponent range.
inline const std::vector<ValueFields>& ValueMix() {
    static const std::vector<ValueFields> mix = [] {
        std::vector<ValueFields> v;
        std::mt19937_64 random(38);
        constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
        for (int i = 0; i < 512; ++i) {
            const auto signExponent =
                static_cast<std::uint16_t>((random() & 0x8000) | (16383 - 14 + random() % 64));
            v.push_back({signExponent, random() | kIntegerBit, false});
        }
        for (int i = 0; i < 256; ++i) {
            // A whole number n below 100000 as fields: n << (63 - top bit).
            const std::uint64_t n = random() % 100000;
            if (n == 0) {
                v.push_back({0, 0, true});
                continue;
            }
            const int top = 63 - __builtin_clzll(n);
            v.push_back({static_cast<std::uint16_t>(16383 + top), n << (63 - top), true});
        }
        for (int i = 0; i < 256; ++i) {
            const auto signExponent =
                static_cast<std::uint16_t>((random() & 0x8000) | (1 + random() % 32766));
            v.push_back({signExponent, random() | kIntegerBit, false});
        }
        return v;
    }();
    return mix;
}

inline constexpr const char* kTypicalSession =
    "12,5 + 3 * 4 = sqrt x2 +/- M+ sin 1/x 2 x^y 3 = MR / 7 = +/- log int AC";

// One transcendental key after the entry 12,345; the entry alone is the
// first case, so that a key's own cost is its time less the entry's.
inline constexpr const char* kTranscendentalEntry = "12,345";

struct TranscendentalCase {
    const char* Name;
    const char* Keys;
};

inline constexpr TranscendentalCase kTranscendentalCases[] = {
    {"entry 12,345 alone", ""},   {"sin", "sin"}, {"log", "log"}, {"e^x (inv ln)", "inv ln"},
    {"x^y 0,67 =", "x^y 0,67 ="},
};

} // namespace scicalc::bench
