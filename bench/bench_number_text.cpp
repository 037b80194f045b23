// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText and TextToNumber against the C library's nearest
// equivalents, snprintf("%.15Lg") and strtold, on the same values and texts
// in one run. The texts strtold reads are ours with the comma written as a
// point, so both readers see the same digits.

#include "engine/Extended.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace scicalc;

// A mix like a session's: everyday magnitudes with full 64-bit fractions,
// short decimals, and values from the whole exponent range.
const std::vector<Extended>& Values() {
    // Built on the first call and kept, so all the benchmarks here work from the same 1024 values.
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v;
        // A fixed seed gives the same sequence in every run, which keeps runs comparable.
        std::mt19937_64 random(38);
        for (int i = 0; i < 512; ++i) {
            // The exponent runs from 2^-14 (about 0.00006) to 2^49, so magnitudes stay below 2^50,
            // about 1.1e15. It never reaches bit 15, which holds the sign.
            const auto signExponent = static_cast<std::uint16_t>(
                (random() & 0x8000) | (kExponentBias - 14 + random() % 64));
            // The extended format stores the leading one of the significand explicitly, so bit 63
            // must be set for a normal number.
            v.push_back(FromFields(signExponent, random() | (std::uint64_t{1} << 63)));
        }
        for (int i = 0; i < 256; ++i) {
            // Whole numbers from 0 to 99999 over 100: 12345 becomes 123.45, at most two decimals.
            v.push_back(x87::Div(static_cast<Extended>(random() % 100000), 100));
        }
        for (int i = 0; i < 256; ++i) {
            // 1 to 32766 leaves out exponent 0 (zero and denormals) and 32767 (infinities and
            // NaNs).
            const auto signExponent =
                static_cast<std::uint16_t>((random() & 0x8000) | (1 + random() % 32766));
            v.push_back(FromFields(signExponent, random() | (std::uint64_t{1} << 63)));
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        // Same order as Values(), so text i belongs to value i.
        for (const Extended value : Values()) {
            t.push_back(NumberToText(value));
        }
        return t;
    }();
    return texts;
}

const std::vector<std::string>& PointTexts() {
    static const std::vector<std::string> texts = [] {
        // A copy, since BM_TextToNumber still needs the commas. In the C locale strtold would stop
        // at one and read "0,5" as 0.
        std::vector<std::string> t = Texts();
        for (auto& text : t) {
            for (auto& c : text) {
                if (c == ',') {
                    c = '.';
                }
            }
        }
        return t;
    }();
    return texts;
}

void BM_NumberToText(benchmark::State& state) {
    // Fetched ahead of the loop so that building the table is not timed.
    const auto& values = Values();
    for (auto _ : state) {
        for (const Extended value : values) {
            std::string text = NumberToText(value);
            benchmark::DoNotOptimize(text);
        }
    }
    // One iteration converts the whole table, so the item count turns the figure into a rate per
    // conversion.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberToText);

void BM_Snprintf15Lg(benchmark::State& state) {
    const auto& values = Values();
    // Ample room: the longest result has a sign, 15 digits, a point and an exponent such as
    // e-4932, 23 characters in all.
    char buffer[64];
    for (auto _ : state) {
        for (const Extended value : values) {
            std::snprintf(buffer, sizeof buffer, "%.15Lg", HostLongDouble(value));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Snprintf15Lg);

void BM_TextToNumber(benchmark::State& state) {
    const auto& texts = Texts();
    for (auto _ : state) {
        for (const auto& text : texts) {
            Extended value = TextToNumber(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_TextToNumber);

void BM_Strtold(benchmark::State& state) {
    // The first call builds the whole chain, Values(), Texts() and then this copy, before timing
    // starts.
    const auto& texts = PointTexts();
    for (auto _ : state) {
        for (const auto& text : texts) {
            long double value = std::strtold(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Strtold);

} // namespace
