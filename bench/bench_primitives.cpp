// SPDX-License-Identifier: GPL-3.0-or-later
// The checked primitives: the cost of the flag test around each x87 step,
// the processor's own sine against the exact reduction that takes over from
// 2^63, and a fault's round trip through the C++ exception machinery.

#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"
#include "engine/UncheckedSteps.h"

#include <benchmark/benchmark.h>

namespace {

using namespace scicalc;

void BM_CheckedMultiply(benchmark::State& state) {
    ResetFloatEnvironment();
    Extended x = 1.0000001L;
    for (auto _ : state) {
        x = Multiply(x, 1.0000001L);
        benchmark::DoNotOptimize(x);
        if (x > 1E100L) {
            x = 1.0L;
        }
    }
}
BENCHMARK(BM_CheckedMultiply);

void BM_UncheckedMultiply(benchmark::State& state) {
    const Extended factor = 1.0000001L;
    Extended x = 1.0000001L;
    for (auto _ : state) {
        x = x87::Mul(x, factor);
        benchmark::DoNotOptimize(x);
        if (x > 1E100L) {
            x = 1.0L;
        }
    }
}
BENCHMARK(BM_UncheckedMultiply);

// The sine of an argument near one turn, of one of 123456.789 and of the
// huge ones, whose exact reduction needs as many bits of pi as the
// argument's exponent.
void BM_Sine(benchmark::State& state) {
    const Extended arguments[] = {5.5L, 123456.789L, 0x1p70L, 0x1p16000L};
    const Extended x = arguments[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(SineOf(x));
    }
}
BENCHMARK(BM_Sine)->DenseRange(0, 3);

void BM_PowerOfWhole(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PowerOf(1.0000000001L, 2147483647.0L));
    }
}
BENCHMARK(BM_PowerOfWhole);

void BM_FaultRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(Divide(1.0L, 0.0L));
        } catch (const EZeroDivide&) {
            ResetFloatEnvironment();
        }
    }
}
BENCHMARK(BM_FaultRoundTrip);

} // namespace
