// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's conversions and key presses on both units in one run: the
// processor's x87 and the software unit (a copy of the engine built for it,
// under the namespace scicalc_soft), beside the C library's own conversions,
// snprintf("%.15Lg") and strtold, on the same values and texts. Ends with a
// table of the figures per item and their ratios.

#include "bench/units/UnitBenchmarks.h"
#include "bench/units/Workload.h"
#include "engine/Extended.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/UncheckedSteps.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The software unit's copy of the engine registers its benchmarks here.
namespace scicalc_soft::bench {
void RegisterUnitBenchmarks(const char* unit);
}

namespace {

using namespace scicalc;

// The C library reads and writes the host's long double; on x86-64 that is
// the very 80-bit value the x87 copy holds.
const std::vector<long double>& HostValues() {
    static const std::vector<long double> values = [] {
        std::vector<long double> v;
        for (const auto& f : bench::ValueMix()) {
            const Extended value = FromFields(f.SignExponent, f.Significand);
            v.push_back(HostLongDouble(f.Hundredths ? x87::Div(value, 100) : value));
        }
        return v;
    }();
    return values;
}

// Our texts with the comma written as a point, so both readers see the same
// digits.
const std::vector<std::string>& PointTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const auto& f : bench::ValueMix()) {
            const Extended value = FromFields(f.SignExponent, f.Significand);
            std::string text = NumberToText(f.Hundredths ? x87::Div(value, 100) : value);
            for (auto& c : text) {
                c = c == ',' ? '.' : c;
            }
            t.push_back(text);
        }
        return t;
    }();
    return texts;
}

void Snprintf15Lg(benchmark::State& state) {
    const auto& values = HostValues();
    char buffer[64];
    for (auto _ : state) {
        for (const long double value : values) {
            std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void Strtold(benchmark::State& state) {
    const auto& texts = PointTexts();
    for (auto _ : state) {
        for (const auto& text : texts) {
            long double value = std::strtold(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Keeps each benchmark's time per item (per value, text, key or key
// sequence) for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (run.run_type == Run::RT_Iteration && items != run.counters.end()) {
                nanoseconds_[run.benchmark_name()] = 1e9 / items->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per item, or 0 when the benchmark did not run.
    double Of(const std::string& name) const {
        const auto found = nanoseconds_.find(name);
        return found == nanoseconds_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> nanoseconds_;
};

std::string Figure(double nanoseconds) {
    char text[32];
    if (nanoseconds <= 0) {
        return "-";
    }
    if (nanoseconds >= 1000) {
        std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1000);
    } else {
        std::snprintf(text, sizeof text, "%.1f ns", nanoseconds);
    }
    return text;
}

std::string Ratio(double over, double under) {
    char text[32];
    if (over <= 0 || under <= 0) {
        return "-";
    }
    std::snprintf(text, sizeof text, "%.2f", over / under);
    return text;
}

void PrintTable(const TableReporter& r) {
    std::printf("\n%-38s %12s %12s %12s %9s %12s\n", "per item", "x87", "soft", "C library",
                "soft/x87", "C lib/soft");
    auto row = [&](const std::string& label, const std::string& name, const char* library) {
        const double x87 = r.Of(name + "/x87"), soft = r.Of(name + "/soft");
        const double lib = library ? r.Of(library) : 0;
        std::printf("%-38s %12s %12s %12s %9s %12s\n", label.c_str(), Figure(x87).c_str(),
                    Figure(soft).c_str(), Figure(lib).c_str(), Ratio(soft, x87).c_str(),
                    Ratio(lib, soft).c_str());
    };
    row("NumberToText | snprintf %.15Lg", "NumberToText", "snprintf %.15Lg");
    row("TextToNumber | strtold", "TextToNumber", "strtold");
    row("PressKey, typical mix, per key", "PressKeyTypicalMix", nullptr);
    const std::string entry = std::string("PressKey ") + bench::kTranscendentalCases[0].Name;
    row(entry, entry, nullptr);
    for (const auto& c : bench::kTranscendentalCases) {
        if (*c.Keys == '\0') {
            continue;
        }
        const std::string name = std::string("PressKey ") + c.Name;
        row(name + ", with the entry", name, nullptr);
        // The key's own cost: the sequence less the entry before it.
        const double x87 = r.Of(name + "/x87") - r.Of(entry + "/x87");
        const double soft = r.Of(name + "/soft") - r.Of(entry + "/soft");
        std::printf("%-38s %12s %12s %12s %9s %12s\n",
                    ("  " + std::string(c.Name) + " alone").c_str(), Figure(x87).c_str(),
                    Figure(soft).c_str(), "-", Ratio(soft, x87).c_str(), "-");
    }
}

} // namespace

int main(int argc, char** argv) {
    scicalc::bench::RegisterUnitBenchmarks("x87");
    scicalc_soft::bench::RegisterUnitBenchmarks("soft");
    benchmark::RegisterBenchmark("snprintf %.15Lg", Snprintf15Lg);
    benchmark::RegisterBenchmark("strtold", Strtold);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
