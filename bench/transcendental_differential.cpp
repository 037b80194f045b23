// SPDX-License-Identifier: GPL-3.0-or-later
// How the correctly rounded transcendental steps differ from the x87's own
// instructions: random operands over each instruction's domain go through
// both, and the program counts the results that differ in their bits, those
// whose display text differs, and those whose flags differ, with a few
// examples of each. Not a test: the differences are expected, and this says
// how many there are.
//
//     build/bench/transcendental_differential [operands per sampling]

#include "engine/ExtendedBits.h"
#include "engine/FloatEnv.h"
#include "engine/NumberText.h"
#include "tests/support/X87Instructions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace scicalc;
using x87::Step;

// The samplings share this generator and its fixed seed, so the same operand count repeats the
// same operands. Adding, removing or reordering a run in main shifts the draws of the runs after
// it. Each operand goes from here through RunUnary or RunBinary to both implementations, then
// Record tallies the pair and Report prints the totals.
std::mt19937_64 rng(20261221);

// A finite value whose biased exponent is uniform in [0, maxBiased]: every
// binade, denormals included, is as likely as any other.
long double LogUniform(unsigned maxBiased, bool anySign) {
    const auto biased = static_cast<std::uint16_t>(rng() % (maxBiased + 1));
    std::uint64_t significand = rng();
    // The 80-bit format stores its integer bit explicitly. Exponent 0 needs that bit clear to give
    // a denormal, and the other exponents need it set, or the encoding would be invalid.
    significand = biased == 0 ? significand >> 1 : significand | (std::uint64_t{1} << 63);
    const bool negative = anySign && (rng() & 1);
    return x87::RegisterOfFields(
        ExtendedBits{significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0))});
}

// Uniform on [-limit, limit] with every bit of the significand random.
long double Uniform(long double limit) {
    // A 64-bit draw fits the 64-bit significand exactly, so unit cannot round up to 1. A draw of 0
    // gives -limit and a draw of 2^63 gives 0.
    const long double unit = static_cast<long double>(rng()) * 0x1p-64L; // [0, 1)
    const long double v = (2 * unit - 1) * limit;
    return v;
}

// Biased exponent 16383 stands for 2^0, so 16383 + 62 is the binade from 2^62 up to, but not
// including, 2^63.
constexpr unsigned kBelowTwoTo63 = 16383 + 62; // |x| < 2^63, the range fsin takes
// Exponent 32767 is reserved for infinities and NaNs.
constexpr unsigned kAllFinite = 32766;
constexpr unsigned kBelowOne = 16382; // |f| < 1

// One recorded difference: before holds the x87 instruction's result and after the correctly
// rounded one.
struct Example {
    std::vector<long double> operands;
    Step before, after;
};

// The counts overlap: beyondOneUnit, signs and texts are parts of bits, and faults is a part of
// flags. Flags are counted apart from bits, since equal values can still raise different
// exceptions.
struct Tally {
    long total = 0, bits = 0, beyondOneUnit = 0, signs = 0, texts = 0, flags = 0, faults = 0;
    unsigned long maxUnits = 0; // among results of the same sign
    std::vector<Example> bitExamples, textExamples, flagExamples;
};

// Sign and exponent as four hex digits, then the significand: 1.0 prints as 3FFF:8000000000000000.
std::string Hex(long double v) {
    const ExtendedBits b = x87::FieldsOfRegister(v);
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    return text;
}

// Units in the last place between two finite values of one sign.
__int128 UnitsApart(long double a, long double b) {
    // Drops the explicit integer bit and puts the exponent above the 63 fraction bits, so
    // neighbours differ by 1 even across a binade: 1.0 has key 16383 * 2^63, and the value just
    // below it has exactly one less. Exponent and fraction take 78 bits together, hence __int128.
    const auto key = [](long double v) {
        const ExtendedBits f = x87::FieldsOfRegister(v);
        return (static_cast<__int128>(f.BiasedExponent()) << 63) +
               static_cast<__int128>(f.Significand & 0x7FFFFFFFFFFFFFFFull);
    };
    const __int128 d = key(a) - key(b);
    return d < 0 ? -d : d;
}

void Record(Tally& t, const std::vector<long double>& operands, Step before, Step after) {
    constexpr std::size_t kExamples = 4;
    ++t.total;
    const ExtendedBits a = x87::FieldsOfRegister(before.value),
                       b = x87::FieldsOfRegister(after.value);
    const Example example{operands, before, after};
    // Compares the encodings, not the values, so +0 against -0 counts as a difference and two
    // identical NaNs do not.
    if (a.SignExponent != b.SignExponent || a.Significand != b.Significand) {
        ++t.bits;
        // A distance in units means nothing across a change of sign, so such a pair goes to signs
        // and leaves maxUnits alone.
        if (a.Negative() != b.Negative()) {
            ++t.signs;
        } else {
            const auto units = static_cast<unsigned long>(UnitsApart(before.value, after.value));
            t.maxUnits = std::max(t.maxUnits, units);
            t.beyondOneUnit += units > 1 ? 1 : 0;
        }
        if (t.bitExamples.size() < kExamples) {
            t.bitExamples.push_back(example);
        }
        // Texts are compared only once the bits differ, so an equal pair costs no conversion.
        if (NumberToText(before.value) != NumberToText(after.value)) {
            ++t.texts;
            if (t.textExamples.size() < kExamples) {
                t.textExamples.push_back(example);
            }
        }
    }
    const std::uint16_t x = before.status & x87::kExceptionBits;
    const std::uint16_t y = after.status & x87::kExceptionBits;
    if (x != y) {
        ++t.flags;
        if (t.flagExamples.size() < kExamples) {
            t.flagExamples.push_back(example);
        }
    }
    // A difference in the inexact flag alone counts under flags but not under faults.
    const std::uint16_t faults = x87::kInvalid | x87::kZeroDivide | x87::kOverflow;
    if ((x & faults) != (y & faults)) {
        ++t.faults;
    }
}

void PrintExamples(const char* what, const std::vector<Example>& examples) {
    for (const Example& e : examples) {
        std::printf("    %s:", what);
        for (long double v : e.operands) {
            std::printf(" %s (%s)", Hex(v).c_str(), NumberToText(v).c_str());
        }
        std::printf("\n      x87  %s %-22s flags %02X\n", Hex(e.before.value).c_str(),
                    NumberToText(e.before.value).c_str(), e.before.status & x87::kExceptionBits);
        std::printf("      true %s %-22s flags %02X\n", Hex(e.after.value).c_str(),
                    NumberToText(e.after.value).c_str(), e.after.status & x87::kExceptionBits);
    }
}

void Report(const char* name, const Tally& t) {
    std::printf("%-44s %9ld operands: %7ld bits differ (%ld by more than 1 ulp, max %lu ulp, "
                "%ld in sign), %5ld texts differ, %ld flags differ (%ld fault flags)\n",
                name, t.total, t.bits, t.beyondOneUnit, t.maxUnits, t.signs, t.texts, t.flags,
                t.faults);
    PrintExamples("bits", t.bitExamples);
    PrintExamples("text", t.textExamples);
    PrintExamples("flags", t.flagExamples);
    // Flushed so that each finished sampling shows at once, even through a pipe, while the next
    // one runs.
    std::fflush(stdout);
}

using Unary = Step (*)(long double);
using Binary = Step (*)(long double, long double);

// Draws each operand once and hands the same value to both sides.
void RunUnary(const char* name, Unary before, Unary after, long n,
              const std::function<long double()>& operand) {
    Tally t;
    for (long i = 0; i < n; ++i) {
        const long double x = operand();
        Record(t, {x}, before(x), after(x));
    }
    Report(name, t);
}

void RunBinary(const char* name, Binary before, Binary after, long n,
               const std::function<long double()>& first,
               const std::function<long double()>& second) {
    Tally t;
    for (long i = 0; i < n; ++i) {
        // The two draws are sequenced here. Made inside the call's argument list, their order
        // would be unspecified and the operands could change between compilers.
        const long double y = first(), x = second();
        Record(t, {y, x}, before(y, x), after(y, x));
    }
    Report(name, t);
}

} // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    ResetFloatEnvironment();
    // Every exception masked: the instructions deliver their masked
    // results and both sides only report the flags.
    x87::SetControlWord(x87::kAllMasked | x87::kPrecision64 | x87::kRoundNearest);

    namespace ins = x87::instruction;
    const long double ln2 = x87::LoadLn2(), lg2 = x87::LoadLog10Of2();
    // Doubling only raises the exponent, so turn is exactly twice the loaded pi.
    const long double turn = 2 * x87::LoadPi();

    const auto below2To63 = [] { return LogUniform(kBelowTwoTo63, true); };
    const auto oneTurn = [turn] { return Uniform(turn); };
    const auto anyFinite = [] { return LogUniform(kAllFinite, true); };
    const auto positive = [] { return LogUniform(kAllFinite, false); };

    // Of the 16446 exponents drawn here only 63 give |x| >= 1, about 0.4 percent of the operands.
    // The uniform run that follows covers ordinary angles, and the same pairing serves fcos and
    // fptan.
    RunUnary("fsin, |x| < 2^63, every binade", ins::Sine,
             x87::CorrectlyRounded<transcendental::Sine>, n, below2To63);
    RunUnary("fsin, |x| <= 2 pi, uniform", ins::Sine, x87::CorrectlyRounded<transcendental::Sine>,
             n, oneTurn);
    RunUnary("fcos, |x| < 2^63, every binade", ins::Cosine,
             x87::CorrectlyRounded<transcendental::Cosine>, n, below2To63);
    RunUnary("fcos, |x| <= 2 pi, uniform", ins::Cosine,
             x87::CorrectlyRounded<transcendental::Cosine>, n, oneTurn);
    RunUnary("fptan, |x| < 2^63, every binade", ins::Tangent,
             x87::CorrectlyRounded<transcendental::Tangent>, n, below2To63);
    RunUnary("fptan, |x| <= 2 pi, uniform", ins::Tangent,
             x87::CorrectlyRounded<transcendental::Tangent>, n, oneTurn);
    RunBinary("fpatan, y and x finite, every binade", ins::ArcTangent2,
              x87::CorrectlyRounded<transcendental::ArcTangent2>, n, anyFinite, anyFinite);
    // With x fixed at 1 the result is the plain arctangent of y.
    RunBinary(
        "fpatan, y in [-1, 1] uniform, x = 1", ins::ArcTangent2,
        x87::CorrectlyRounded<transcendental::ArcTangent2>, n, [] { return Uniform(1.0L); },
        [] { return 1.0L; });
    // fyl2x computes y * log2(x), so y = ln 2 makes it the natural logarithm of x; the next run
    // gets the decimal one from log10 2.
    RunBinary(
        "fyl2x, y = ln 2, x > 0 finite, every binade", ins::YLog2X,
        x87::CorrectlyRounded<transcendental::YLog2X>, n, [ln2] { return ln2; }, positive);
    RunBinary(
        "fyl2x, y = log10 2, x > 0, every binade", ins::YLog2X,
        x87::CorrectlyRounded<transcendental::YLog2X>, n, [lg2] { return lg2; }, positive);
    RunBinary("fyl2x, y finite, x > 0, every binade", ins::YLog2X,
              x87::CorrectlyRounded<transcendental::YLog2X>, n, anyFinite, positive);
    RunUnary("f2xm1, |f| <= 1, uniform", ins::TwoToTheMinusOne,
             x87::CorrectlyRounded<transcendental::TwoToTheMinusOne>, n,
             [] { return Uniform(1.0L); });
    // Uniform draws seldom come near zero: only about one in a million lies below 2^-20 in
    // magnitude. This run reaches down to the denormals.
    RunUnary("f2xm1, |f| < 1, every binade", ins::TwoToTheMinusOne,
             x87::CorrectlyRounded<transcendental::TwoToTheMinusOne>, n,
             [] { return LogUniform(kBelowOne, true); });
    ResetFloatEnvironment();
    return 0;
}
