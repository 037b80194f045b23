// The checked primitives: the cost of the flag test around each x87 step,
// the processor's own sine against the exact reduction that takes over from
// 2^63, and a fault's round trip through the C++ exception machinery.

#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"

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

void BM_SineBelow2To63(benchmark::State& state) {
    Extended x = 123456.789L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SineOf(x));
    }
}
BENCHMARK(BM_SineBelow2To63);

void BM_SineExactReduction(benchmark::State& state) {
    const Extended x = static_cast<Extended>(state.range(0) == 0 ? 0x1p70L : 0x1p16000L);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SineOf(x));
    }
}
BENCHMARK(BM_SineExactReduction)->Arg(0)->Arg(1);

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
