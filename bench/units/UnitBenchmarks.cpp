// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText, TextToNumber and PressKey on one unit, over inputs that are
// the same bits for either unit: values drawn as fields from a fixed seed,
// and the texts NumberToText writes for them.

#include "bench/units/UnitBenchmarks.h"

#include "bench/units/Workload.h"
#include "engine/Calculator.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/KeyNotation.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace scicalc::bench {

namespace {

const std::vector<Extended>& Values() {
    static const std::vector<Extended> values = [] {
        std::vector<Extended> v;
        for (const ValueFields& f : ValueMix()) {
            const Extended value = FromFields(f.SignExponent, f.Significand);
            // The short decimals: hundredths, as a user types them.
            v.push_back(f.Hundredths ? x87::Div(value, 100) : value);
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const Extended value : Values()) {
            t.push_back(NumberToText(value));
        }
        return t;
    }();
    return texts;
}

// The conversions start as after most steps of a key: the default setting
// with an inexact condition standing, which they leave as it is. (With no
// condition at all they take their own inexact away again, which costs the
// x87 an fnclex on every call.)
void StartAsAfterAnInexactStep() {
    ResetFloatEnvironment();
    (void)x87::Div(1, 3);
}

void NumberToTextOverTheMix(benchmark::State& state) {
    StartAsAfterAnInexactStep();
    const auto& values = Values();
    for (auto _ : state) {
        for (const Extended value : values) {
            std::string text = NumberToText(value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void TextToNumberOverTheMix(benchmark::State& state) {
    StartAsAfterAnInexactStep();
    const auto& texts = Texts();
    for (auto _ : state) {
        for (const auto& text : texts) {
            Extended value = TextToNumber(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void PressKeyTypicalMix(benchmark::State& state) {
    ResetFloatEnvironment();
    const std::vector<int> session = testing::KeyTags(kTypicalSession);
    Calculator calc;
    for (auto _ : state) {
        for (int tag : session) {
            calc.PressKey(tag);
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(session.size()));
}

// All clear, the entry, then the keys of one transcendental case.
void PressKeyTranscendental(benchmark::State& state, const TranscendentalCase* keys) {
    ResetFloatEnvironment();
    const std::vector<int> allClear = testing::KeyTags("AC");
    const std::vector<int> entry = testing::KeyTags(kTranscendentalEntry);
    const std::vector<int> tags = testing::KeyTags(keys->Keys);
    Calculator calc;
    for (auto _ : state) {
        for (int tag : allClear) {
            calc.PressKey(tag);
        }
        for (int tag : entry) {
            calc.PressKey(tag);
        }
        for (int tag : tags) {
            calc.PressKey(tag);
        }
        benchmark::DoNotOptimize(calc.State().DisplayText.data());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

void RegisterUnitBenchmarks(const char* unit) {
    const std::string suffix = std::string("/") + unit;
    benchmark::RegisterBenchmark(("NumberToText" + suffix).c_str(), NumberToTextOverTheMix);
    benchmark::RegisterBenchmark(("TextToNumber" + suffix).c_str(), TextToNumberOverTheMix);
    benchmark::RegisterBenchmark(("PressKeyTypicalMix" + suffix).c_str(), PressKeyTypicalMix);
    for (const TranscendentalCase& c : kTranscendentalCases) {
        benchmark::RegisterBenchmark(("PressKey " + std::string(c.Name) + suffix).c_str(),
                                     PressKeyTranscendental, &c);
    }
}

} // namespace scicalc::bench
