// The cost of one key press over a mix of keys a user types: entry, a chain
// of operators, equals, a power, function keys and the memory.

#include "engine/Calculator.h"
#include "engine/FloatEnv.h"
#include "tests/support/KeyNotation.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using scicalc::Calculator;

const std::vector<int> kTypicalSession = scicalc::testing::KeyTags(
    "12,5 + 3 * 4 = sqrt x2 +/- M+ sin 1/x 2 x^y 3 = MR / 7 = +/- log int AC");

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
    Calculator calc;
    int digit = 0;
    for (auto _ : state) {
        calc.PressKey(digit);
        digit = digit == 9 ? 0 : digit + 1;
        if (calc.State().DisplayText.size() >= 15) {
            calc.PressKey(scicalc::TagNumber(scicalc::KeyTag::ClearEntry));
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
}
BENCHMARK(BM_PressKey_Digits);

} // namespace
