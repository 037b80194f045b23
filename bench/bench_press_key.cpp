// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one key press over a mix of keys a user types: entry, a chain
// of operators, equals, a power, the function keys and the memory.

#include "engine/Calculator.h"
#include "engine/FloatEnv.h"
#include "tests/support/KeyNotation.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using scicalc::Calculator;

// Entry, a chain of operators and equals, every function key of the table
// once on a value each can take (0,5 is in every domain and no factorial),
// a power and the memory.
std::vector<int> TypicalSession() {
    using scicalc::testing::KeyTags;
    std::vector<int> tags = KeyTags("12,5 + 3 * 4 = +/- M+");
    for (const scicalc::KeySkin& key : scicalc::kKeys) {
        if (Calculator::FactsOf(key.Tag).Group != scicalc::KeyGroup::Function)
            continue;
        for (int tag : KeyTags("0,5"))
            tags.push_back(tag);
        tags.push_back(scicalc::TagNumber(key.Tag));
    }
    for (int tag : KeyTags("2 x^y 3 = MR / 7 = +/- AC"))
        tags.push_back(tag);
    return tags;
}

const std::vector<int> kTypicalSession = TypicalSession();

void BM_PressKey_TypicalMix(benchmark::State& state) {
    scicalc::ResetFloatEnvironment();
    Calculator calc;
    for (auto _ : state) {
        for (int tag : kTypicalSession) {
            calc.PressKey(tag);
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
    const double keys = static_cast<double>(kTypicalSession.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys));
    state.counters["per_key"] = benchmark::Counter(
        keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PressKey_TypicalMix);

// Digit entry alone: the most frequent key, which only edits text.
void BM_PressKey_Digits(benchmark::State& state) {
    using scicalc::testing::KeyTags;
    std::array<int, 10> digits{};
    std::ranges::copy(KeyTags("0123456789"), digits.begin());
    const int clearEntry = KeyTags("C").front();
    Calculator calc;
    int digit = 0;
    for (auto _ : state) {
        calc.PressKey(digits[static_cast<std::size_t>(digit)]);
        digit = digit == 9 ? 0 : digit + 1;
        if (calc.State().DisplayText.size() >= 15) {
            calc.PressKey(clearEntry);
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
}
BENCHMARK(BM_PressKey_Digits);

// One transcendental key after the same entry of 12,345: the entry alone
// (Arg 0), then sin, log, e^x (inv ln) and x^y with a fractional exponent
// (12,345 x^y 0,67 =, whose equals goes through the logarithm and 2^t). A
// key's own cost is its time less the entry's.
const std::vector<int> kAllClear = scicalc::testing::KeyTags("AC");
const std::vector<int> kEntry = scicalc::testing::KeyTags("12,345");
const std::vector<std::vector<int>> kTranscendentalKeys = {
    scicalc::testing::KeyTags(""),           scicalc::testing::KeyTags("sin"),
    scicalc::testing::KeyTags("log"),        scicalc::testing::KeyTags("inv ln"),
    scicalc::testing::KeyTags("x^y 0,67 ="),
};

void BM_PressKey_Transcendental(benchmark::State& state) {
    scicalc::ResetFloatEnvironment();
    Calculator calc;
    const std::vector<int>& keys = kTranscendentalKeys[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        for (int tag : kAllClear) {
            calc.PressKey(tag);
        }
        for (int tag : kEntry) {
            calc.PressKey(tag);
        }
        for (int tag : keys) {
            calc.PressKey(tag);
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
}
BENCHMARK(BM_PressKey_Transcendental)->DenseRange(0, 4);

} // namespace
