// SPDX-License-Identifier: GPL-3.0-or-later
// The software unit's steps beside the x87 instructions they stand in for,
// each on the same 1024 operand pairs of ordinary size (the calculator's
// working values), so the figures compare one step with one step. The x87
// figures include the fnclex and fnstsw of a checked step; the bare ones do
// not.

#include "engine/Extended.h"
#include "engine/SoftX87.h"

#if defined(__x86_64__)
#include "engine/UncheckedSteps.h"
#include "engine/X87.h"
#endif

#include <benchmark/benchmark.h>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace scicalc;

// Times one arithmetic step per iteration, walking round a shared table of operands that Sample()
// builds once. The templates take the step as a template argument, so the call target is fixed at
// compile time. On x86-64 a second set runs the processor's instructions over the same table,
// after putting the same control word into the unit. Benchmark names agree after the slash, so
// soft/fadd is read against x87/fadd.
constexpr std::uint16_t kControl = 0x037F; // every exception masked, to nearest
// A power of two, so the wrap of the unsigned index can be a bit mask and not a division inside
// the timed loop.
constexpr std::size_t kCount = 1024;

struct Operands {
    std::vector<ExtendedBits> a, b;
};

// Values between about 1e-10 and 1e10 with full random significands.
const Operands& Sample() {
    static const Operands operands = [] {
        Operands o;
        // The generator's state must not start at zero: shifts and exclusive ors would keep it
        // there for good. A fixed start repeats the same operands in every run.
        std::uint64_t s = 0x2545F4914F6CDD1Dull;
        auto next = [&s] {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            return s;
        };
        for (std::size_t i = 0; i < kCount; ++i) {
            for (auto* v : {&o.a, &o.b}) {
                const std::uint64_t r = next();
                // r % 68 is 0 to 67, so the exponent runs from 2^-34 (about 5.8e-11) to 2^33, and
                // values stay below 2^34, about 1.7e10.
                const auto exponent = static_cast<std::uint16_t>(16383 - 34 + (r % 68));
                // The sign comes from a high bit of the draw that gave the exponent; the
                // significand takes a fresh draw.
                const std::uint16_t sign = (r >> 40) & 1 ? 0x8000 : 0;
                // The top bit is the explicit leading one. With it set no operand is zero, so the
                // division benchmarks never divide by zero.
                v->push_back(ExtendedBits{next() | 0x8000000000000000ull,
                                          static_cast<std::uint16_t>(sign | exponent),
                                          {0, 0, 0}});
            }
        }
        return o;
    }();
    return operands;
}

template <soft::Step (*Step)(ExtendedBits, ExtendedBits, std::uint16_t)>
void BM_Soft(benchmark::State& state) {
    const Operands& o = Sample();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Step(o.a[i], o.b[i], kControl));
        i = (i + 1) % kCount;
    }
}

template <soft::Step (*Step)(ExtendedBits, std::uint16_t)>
void BM_SoftUnary(benchmark::State& state) {
    const Operands& o = Sample();
    std::size_t i = 0;
    for (auto _ : state) {
        // Works on a copy, because the shared table must keep its signs for the other benchmarks.
        ExtendedBits x = o.a[i];
        x.SignExponent &= 0x7FFF; // a positive radicand
        benchmark::DoNotOptimize(Step(x, kControl));
        i = (i + 1) % kCount;
    }
}

void BM_SoftStoreInt64(benchmark::State& state) {
    const Operands& o = Sample();
    std::size_t i = 0;
    for (auto _ : state) {
        // Every operand is below 2^34 in size, so it fits 64 bits and the overflow case is not
        // what is timed.
        benchmark::DoNotOptimize(soft::StoreInt64(o.a[i], kControl));
        i = (i + 1) % kCount;
    }
}

void BM_SoftScale(benchmark::State& state) {
    const Operands& o = Sample();
    // The significand is 1.25 and the exponent 0x4002 - 0x3FFF = 3, so 1.25 * 8 = 10.
    const ExtendedBits n{0xA000000000000000ull, 0x4002, {0, 0, 0}}; // 10
    std::size_t i = 0;
    for (auto _ : state) {
        // Scaling by 10 multiplies by 2^10 = 1024; results stay below 2^44, far from overflow.
        benchmark::DoNotOptimize(soft::Scale(o.a[i], n, kControl));
        i = (i + 1) % kCount;
    }
}

BENCHMARK(BM_Soft<soft::Add>)->Name("soft/fadd");
BENCHMARK(BM_Soft<soft::Subtract>)->Name("soft/fsub");
BENCHMARK(BM_Soft<soft::Multiply>)->Name("soft/fmul");
BENCHMARK(BM_Soft<soft::Divide>)->Name("soft/fdiv");
BENCHMARK(BM_SoftUnary<soft::SquareRoot>)->Name("soft/fsqrt");
BENCHMARK(BM_SoftUnary<soft::RoundToWhole>)->Name("soft/frndint");
BENCHMARK(BM_SoftStoreInt64)->Name("soft/fistp");
BENCHMARK(BM_SoftScale)->Name("soft/fscale");

#if defined(__x86_64__)

long double Value(ExtendedBits b) {
    // Reinterprets the bits without rounding. std::bit_cast compiles only when both types have the
    // same size, so ExtendedBits must fill a whole long double, padding included.
    return std::bit_cast<long double>(b);
}

template <x87::Step (*Step)(long double, long double)> void BM_X87(benchmark::State& state) {
    const Operands& o = Sample();
    x87::Initialise();
    // The soft steps receive the control word as an argument; the processor holds it as state, so
    // it is set once, after Initialise() and before the loop.
    x87::SetControlWord(kControl);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Step(Value(o.a[i]), Value(o.b[i])));
        i = (i + 1) % kCount;
    }
}

template <x87::Step (*Step)(long double)> void BM_X87Unary(benchmark::State& state) {
    const Operands& o = Sample();
    x87::Initialise();
    x87::SetControlWord(kControl);
    std::size_t i = 0;
    for (auto _ : state) {
        ExtendedBits x = o.a[i];
        // Clears the sign as BM_SoftUnary does, so both units get identical operands.
        x.SignExponent &= 0x7FFF;
        benchmark::DoNotOptimize(Step(Value(x)));
        i = (i + 1) % kCount;
    }
}

void BM_X87StoreInt64(benchmark::State& state) {
    const Operands& o = Sample();
    x87::Initialise();
    x87::SetControlWord(kControl);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x87::CheckedStoreInt64(Value(o.a[i])));
        i = (i + 1) % kCount;
    }
}

void BM_X87Scale(benchmark::State& state) {
    const Operands& o = Sample();
    x87::Initialise();
    x87::SetControlWord(kControl);
    std::size_t i = 0;
    for (auto _ : state) {
        // The same factor as n in BM_SoftScale.
        benchmark::DoNotOptimize(x87::CheckedScale(Value(o.a[i]), 10.0L));
        i = (i + 1) % kCount;
    }
}

// The bare instruction, with no flags cleared or read: what a step costs
// where the engine does not test it (inside the conversions).
template <long double (*Step)(long double, long double)> void BM_X87Bare(benchmark::State& state) {
    const Operands& o = Sample();
    x87::Initialise();
    x87::SetControlWord(kControl);
    std::size_t i = 0;
    for (auto _ : state) {
        // Same loop and operand conversion as BM_X87, so the difference between the two figures is
        // the cost of the flag handling.
        benchmark::DoNotOptimize(Step(Value(o.a[i]), Value(o.b[i])));
        i = (i + 1) % kCount;
    }
}

BENCHMARK(BM_X87<x87::CheckedAdd>)->Name("x87/fadd");
BENCHMARK(BM_X87<x87::CheckedSub>)->Name("x87/fsub");
BENCHMARK(BM_X87<x87::CheckedMul>)->Name("x87/fmul");
BENCHMARK(BM_X87<x87::CheckedDiv>)->Name("x87/fdiv");
BENCHMARK(BM_X87Unary<x87::CheckedSquareRoot>)->Name("x87/fsqrt");
BENCHMARK(BM_X87Unary<x87::CheckedRoundToWhole>)->Name("x87/frndint");
BENCHMARK(BM_X87StoreInt64)->Name("x87/fistp");
BENCHMARK(BM_X87Scale)->Name("x87/fscale");
BENCHMARK(BM_X87Bare<x87::Add>)->Name("x87 bare/fadd");
BENCHMARK(BM_X87Bare<x87::Mul>)->Name("x87 bare/fmul");
BENCHMARK(BM_X87Bare<x87::Div>)->Name("x87 bare/fdiv");

#endif

} // namespace
