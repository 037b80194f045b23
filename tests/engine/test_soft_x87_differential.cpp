// SPDX-License-Identifier: GPL-3.0-or-later
// The software unit against the processor's x87 on the same operands: every
// step, every rounding mode, value bits and exception flags compared. The
// operands are random with a fixed seed but weighted to where a unit goes
// wrong: ties of the rounding, denormal operands and results, the overflow
// and underflow thresholds, signed zeros, infinities, NaNs and the
// encodings the x87 refuses.
//
// SCICALC_DIFFERENTIAL_PAIRS sets the number of operand pairs per step
// (10^7 by default, 10^6 under the sanitizers).

#include <gtest/gtest.h>

#if defined(__x86_64__)

#include "engine/Extended.h"
#include "engine/SoftX87.h"
#include "engine/X87.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace scicalc;

namespace {

constexpr std::uint16_t kMaskedControl = 0x037F; // every exception masked, 64-bit precision

std::uint64_t PairCount() {
    if (const char* text = std::getenv("SCICALC_DIFFERENTIAL_PAIRS")) {
        return std::strtoull(text, nullptr, 10);
    }
#if defined(__SANITIZE_ADDRESS__)
    return 1000000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 1000000;
#else
    return 10000000;
#endif
#else
    return 10000000;
#endif
}

// xoshiro256**: fast, and the same sequence from the same seed everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t Next() {
        const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }
    unsigned Below(unsigned n) { return static_cast<unsigned>((Next() >> 32) * n >> 32); }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    bool Chance(unsigned percent) { return Below(100) < percent; }

private:
    std::uint64_t state_[4];
};

ExtendedBits Make(bool negative, int exponent, std::uint64_t significand) {
    return ExtendedBits{significand,
                        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF)),
                        {0, 0, 0}};
}

// Significands with the integer bit set, shaped to make ties and carries.
std::uint64_t Significand(Random& r) {
    const std::uint64_t top = 0x8000000000000000ull;
    switch (r.Below(6)) {
    case 0:
    case 1:
        return top | r.Next();
    case 2: { // a few bits set
        std::uint64_t m = top;
        for (unsigned i = r.Below(4); i > 0; --i) {
            m |= 1ull << r.Below(64);
        }
        return m;
    }
    case 3: // ones from the top down
        return ~0ull << r.Below(64);
    case 4: // ones at the bottom
        return top | (~0ull >> (1 + r.Below(63)));
    default: // random top, low bits cleared
        return (top | r.Next()) & (~0ull << r.Below(64));
    }
}

ExtendedBits SpecialValue(Random& r) {
    const bool negative = r.Next() & 1;
    const std::uint64_t top = 0x8000000000000000ull;
    switch (r.Below(14)) {
    case 0:
        return Make(negative, 0, 0);
    case 1:
        return Make(negative, 0x7FFF, top);
    case 2: // quiet NaN, random payload (the indefinite among them)
        return Make(negative, 0x7FFF,
                    r.Chance(30) ? 0xC000000000000000ull : (top | (1ull << 62) | r.Next()));
    case 3: { // signalling NaN
        std::uint64_t m = (top | r.Next()) & ~(1ull << 62);
        return Make(negative, 0x7FFF, m == top ? top | 1 : m);
    }
    case 4: // unnormal
        return Make(negative, r.Between(1, 0x7FFE), r.Next() >> 1);
    case 5: // pseudo-infinity or pseudo-NaN
        return Make(negative, 0x7FFF, r.Chance(30) ? 0 : r.Next() >> 1);
    case 6: // denormal
    case 7:
        return Make(negative, 0, r.Next() >> (1 + r.Below(63)));
    case 8: // pseudo-denormal
        return Make(negative, 0, top | r.Next());
    case 9: // largest finite
        return Make(negative, 0x7FFE, ~0ull);
    case 10: // smallest normal
        return Make(negative, 1, top);
    case 11: // smallest denormal
        return Make(negative, 0, 1);
    case 12: // one
        return Make(negative, 16383, top);
    default: // denormal with shaped bits
        return Make(negative, 0, Significand(r) >> (1 + r.Below(63)));
    }
}

// A finite operand with its exponent drawn from the interesting ranges.
ExtendedBits Finite(Random& r) {
    const bool negative = r.Next() & 1;
    int exponent;
    switch (r.Below(4)) {
    case 0:
        exponent = r.Between(1, 0x7FFE);
        break;
    case 1:
        exponent = r.Between(1, 80);
        break;
    case 2:
        exponent = r.Between(0x7FFE - 80, 0x7FFE);
        break;
    default:
        exponent = 16383 + r.Between(-80, 80);
        break;
    }
    return Make(negative, exponent, Significand(r));
}

ExtendedBits Operand(Random& r, unsigned specialPercent = 12) {
    return r.Chance(specialPercent) ? SpecialValue(r) : Finite(r);
}

// An exponent held to the range of normal numbers.
int Normal(int value) {
    return std::max(1, std::min(0x7FFE, value));
}

struct Pair {
    ExtendedBits a, b;
};

Pair AddPair(Random& r) {
    ExtendedBits a = Operand(r);
    ExtendedBits b;
    switch (r.Below(6)) {
    case 0:
        b = Operand(r);
        break;
    case 5: { // a short operand just past the last place: ties and the sticky bit
        const int e = std::max(1, static_cast<int>(a.SignExponent & 0x7FFF));
        const std::uint64_t low = r.Chance(50) ? 1 : 1ull << r.Below(6);
        b = Make(r.Next() & 1, Normal(e - r.Between(62, 70)), 0x8000000000000000ull | low);
        break;
    }
    case 1: { // close exponents: cancellation and alignment ties
        const int e = a.SignExponent & 0x7FFF;
        b = Make(r.Next() & 1, Normal(e + r.Between(-70, 70)), Significand(r));
        if ((a.SignExponent & 0x7FFF) == 0) {
            b = Make(r.Next() & 1, r.Between(0, 70), Significand(r) >> r.Below(2));
        }
        break;
    }
    case 2: { // nearly opposite: a large cancellation
        b = a;
        b.SignExponent ^= 0x8000;
        b.Significand ^= r.Next() >> r.Below(64);
        if (r.Chance(50)) {
            b.Significand |= 0x8000000000000000ull & (a.Significand);
        }
        break;
    }
    case 3: // exactly opposite or equal
        b = a;
        if (r.Chance(50)) {
            b.SignExponent ^= 0x8000;
        }
        break;
    default: // both in the denormal range
        a = Make(r.Next() & 1, r.Below(3), Significand(r) >> r.Below(64));
        b = Make(r.Next() & 1, r.Below(3), Significand(r) >> r.Below(64));
        break;
    }
    return {a, b};
}

// A product just below the smallest normal number, whose rounding at 64 bits
// may carry it up to that number: where judging tininess before or after
// rounding tells apart. (No quotient of two 64-bit significands comes that
// close below a power of two, and no sum of operands on the denormal grid
// needs rounding there, so the product is the one step this touches.)
Pair MultiplyAtTheNormalEdge(Random& r) {
    const std::uint64_t a = Significand(r) | 1;
    const unsigned __int128 half = ~static_cast<unsigned __int128>(0) >> 1;
    const std::uint64_t b = static_cast<std::uint64_t>(half / a) - r.Below(3);
    const int ea = r.Between(1, 16382);
    const int eb = 16383 - ea + r.Between(-1, 1);
    return {Make(r.Next() & 1, ea, a), Make(r.Next() & 1, Normal(eb), b | (1ull << 63))};
}

Pair MultiplyPair(Random& r) {
    if (r.Chance(10)) {
        return MultiplyAtTheNormalEdge(r);
    }
    ExtendedBits a = Operand(r);
    if (r.Chance(25)) {
        return {a, Operand(r)};
    }
    const int ea = a.SignExponent & 0x7FFF;
    int target; // the biased exponent the product should come near
    switch (r.Below(3)) {
    case 0:
        target = r.Between(-70, 3);
        break;
    case 1:
        target = r.Between(0x7FFE - 2, 0x7FFE + 2);
        break;
    default:
        target = r.Between(1, 0x7FFE);
        break;
    }
    const int eb = target - ea + 16383;
    ExtendedBits b = Make(r.Next() & 1, Normal(eb), Significand(r));
    if (eb < 1 && r.Chance(50)) { // a denormal second operand
        b = Make(r.Next() & 1, 0, Significand(r) >> std::min(63, 1 - eb));
    }
    return {a, b};
}

Pair DividePair(Random& r) {
    ExtendedBits a = Operand(r);
    if (r.Chance(25)) {
        return {a, Operand(r)};
    }
    const int ea = a.SignExponent & 0x7FFF;
    int target;
    switch (r.Below(3)) {
    case 0:
        target = r.Between(-70, 3);
        break;
    case 1:
        target = r.Between(0x7FFE - 2, 0x7FFE + 2);
        break;
    default:
        target = r.Between(1, 0x7FFE);
        break;
    }
    const int eb = ea - target + 16383;
    ExtendedBits b = Make(r.Next() & 1, Normal(eb), Significand(r));
    if (r.Chance(15)) { // exact quotients, and ties once denormalised
        b = Make(r.Next() & 1, Normal(eb), 0x8000000000000000ull | (r.Next() & 0x7) << 60);
    }
    return {a, b};
}

ExtendedBits SquareRootOperand(Random& r) {
    ExtendedBits x = Operand(r, 15);
    if (r.Chance(20)) { // exact squares of short significands
        const std::uint64_t root = 0x80000000ull | (r.Next() >> 33);
        x = Make(false, 16383 + r.Between(-16000, 16000), root * root);
        const int lz = std::countl_zero(x.Significand);
        x.Significand <<= lz;
    }
    if (r.Chance(70)) {
        x.SignExponent &= 0x7FFF;
    }
    return x;
}

ExtendedBits WholeOperand(Random& r) {
    if (r.Chance(12)) {
        return SpecialValue(r);
    }
    // Around the binary point and around 2^63.
    const int e = r.Chance(20) ? r.Between(60, 66) : r.Between(-3, 66);
    return Make(r.Next() & 1, 16383 + e, Significand(r));
}

Pair ScalePair(Random& r) {
    ExtendedBits x = Operand(r);
    ExtendedBits n;
    const int ex = x.SignExponent & 0x7FFF;
    switch (r.Below(6)) {
    case 0:
        n = Operand(r, 25);
        break;
    case 1: // a fractional or small shift
        n = Make(r.Next() & 1, 16383 + r.Between(-3, 8), Significand(r));
        break;
    case 2:
    case 3: { // to just below the normal range, or just beyond the largest
        const int target = r.Chance(50) ? r.Between(-70, 3) : r.Between(0x7FFE - 2, 0x7FFE + 2);
        const long shift = target - (ex == 0 ? 1 : ex);
        const long magnitude = shift < 0 ? -shift : shift;
        if (magnitude == 0) {
            n = Make(false, 0, 0);
        } else {
            const int lz = std::countl_zero(static_cast<std::uint64_t>(magnitude));
            n = Make(shift < 0, 16383 + 63 - lz, static_cast<std::uint64_t>(magnitude) << lz);
            if (r.Chance(30)) { // and a fraction beside it
                n.Significand |= r.Next() >> (64 - lz);
            }
        }
        break;
    }
    case 4: // huge shifts
        n = Make(r.Next() & 1, 16383 + r.Between(14, 80), Significand(r));
        break;
    default:
        n = Make(r.Next() & 1, 16383 + r.Between(-2, 16), Significand(r));
        break;
    }
    return {x, n};
}

// ---------------------------------------------------------------------------

long double Value(ExtendedBits b) {
    return std::bit_cast<long double>(b);
}

soft::Step FromHardware(x87::Step s) {
    return {FieldsOf(s.value), static_cast<std::uint16_t>(s.status & x87::kExceptionBits)};
}

template <typename Hard> soft::Step OnHardware(std::uint16_t control, Hard hard) {
    x87::SetControlWord(control);
    const x87::Step s = hard();
    x87::SetControlWord(kMaskedControl);
    return FromHardware(s);
}

std::string Describe(ExtendedBits b) {
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    return text;
}

// Counts the operands tried and the flags the x87 raised on them, so a run
// shows how often it met each hard case; reports the first differences.
struct Tally {
    const char* step;
    std::uint64_t tried = 0;
    std::uint64_t differences = 0;
    std::uint64_t raised[6] = {};
    std::uint64_t clean = 0;

    template <typename Describe>
    void Record(bool same, std::uint16_t hardStatus, Describe describe) {
        ++tried;
        for (int bit = 0; bit < 6; ++bit) {
            raised[bit] += (hardStatus >> bit) & 1;
        }
        clean += hardStatus == 0;
        if (!same && ++differences <= 10) {
            ADD_FAILURE() << step << ": " << describe();
        }
    }
    ~Tally() {
        auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
        std::printf("%s: %llu operand sets tried, %llu differences (x87 flags: invalid %llu, "
                    "denormal %llu, zero divide %llu, overflow %llu, underflow %llu, inexact %llu, "
                    "none %llu)\n",
                    step, n(tried), n(differences), n(raised[0]), n(raised[1]), n(raised[2]),
                    n(raised[3]), n(raised[4]), n(raised[5]), n(clean));
        EXPECT_EQ(differences, 0u);
    }
};

bool Same(const soft::Step& a, const soft::Step& b) {
    return a.value.SignExponent == b.value.SignExponent &&
           a.value.Significand == b.value.Significand && a.status == b.status;
}

std::string Mismatch(const char* operands, const soft::Step& soft, const soft::Step& hard,
                     std::uint16_t control) {
    char text[200];
    std::snprintf(text, sizeof text, "%s control %04X: soft %s status %02X, x87 %s status %02X",
                  operands, control, Describe(soft.value).c_str(), soft.status,
                  Describe(hard.value).c_str(), hard.status);
    return text;
}

std::uint16_t RandomControl(Random& r) {
    return static_cast<std::uint16_t>(kMaskedControl | (r.Below(4) << 10));
}

template <typename Generate, typename SoftStep, typename HardStep>
void RunBinary(const char* name, std::uint64_t seed, Generate generate, SoftStep softStep,
               HardStep hardStep) {
    x87::Initialise();
    Random r(seed);
    Tally tally{name};
    const std::uint64_t count = PairCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const Pair p = generate(r);
        const std::uint16_t control = RandomControl(r);
        const soft::Step s = softStep(p.a, p.b, control);
        const soft::Step h = OnHardware(control, [&] { return hardStep(Value(p.a), Value(p.b)); });
        tally.Record(Same(s, h), h.status, [&] {
            return Mismatch((Describe(p.a) + " , " + Describe(p.b)).c_str(), s, h, control);
        });
    }
}

template <typename Generate, typename SoftStep, typename HardStep>
void RunUnary(const char* name, std::uint64_t seed, Generate generate, SoftStep softStep,
              HardStep hardStep) {
    x87::Initialise();
    Random r(seed);
    Tally tally{name};
    const std::uint64_t count = PairCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const ExtendedBits x = generate(r);
        const std::uint16_t control = RandomControl(r);
        const soft::Step s = softStep(x, control);
        const soft::Step h = OnHardware(control, [&] { return hardStep(Value(x)); });
        tally.Record(Same(s, h), h.status,
                     [&] { return Mismatch(Describe(x).c_str(), s, h, control); });
    }
}

TEST(SoftX87Differential, Add) {
    RunBinary("fadd", 1, AddPair, soft::Add, x87::CheckedAdd);
}

TEST(SoftX87Differential, Subtract) {
    RunBinary("fsub", 2, AddPair, soft::Subtract, x87::CheckedSub);
}

TEST(SoftX87Differential, Multiply) {
    RunBinary("fmul", 3, MultiplyPair, soft::Multiply, x87::CheckedMul);
}

TEST(SoftX87Differential, Divide) {
    RunBinary("fdiv", 4, DividePair, soft::Divide, x87::CheckedDiv);
}

TEST(SoftX87Differential, SquareRoot) {
    RunUnary("fsqrt", 5, SquareRootOperand, soft::SquareRoot, x87::CheckedSquareRoot);
}

TEST(SoftX87Differential, RoundToWhole) {
    RunUnary("frndint", 6, WholeOperand, soft::RoundToWhole, x87::CheckedRoundToWhole);
}

TEST(SoftX87Differential, Scale) {
    RunBinary("fscale", 7, ScalePair, soft::Scale, x87::CheckedScale);
}

TEST(SoftX87Differential, StoreInt64) {
    x87::Initialise();
    Random r(8);
    Tally tally{"fistp m64"};
    const std::uint64_t count = PairCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const ExtendedBits x = WholeOperand(r);
        const std::uint16_t control = RandomControl(r);
        const soft::IntegerStep s = soft::StoreInt64(x, control);
        x87::SetControlWord(control);
        const x87::IntegerStep h = x87::CheckedStoreInt64(Value(x));
        x87::SetControlWord(kMaskedControl);
        const std::uint16_t hardStatus = h.status & x87::kExceptionBits;
        tally.Record(s.value == h.value && s.status == hardStatus, hardStatus, [&] {
            char text[160];
            std::snprintf(text, sizeof text,
                          "%s control %04X: soft %016llX status %02X, x87 %016llX status %02X",
                          Describe(x).c_str(), control, static_cast<unsigned long long>(s.value),
                          s.status, static_cast<unsigned long long>(h.value), hardStatus);
            return std::string(text);
        });
    }
}

TEST(SoftX87Differential, Constants) {
    x87::Initialise();
    Tally tally{"constants"};
    for (std::uint16_t mode = 0; mode < 4; ++mode) {
        const std::uint16_t control = kMaskedControl | (mode << 10);
        const ExtendedBits soft[] = {soft::LoadPi(control), soft::LoadLn2(control),
                                     soft::LoadLog10Of2(control), soft::LoadLog2OfE(control)};
        x87::SetControlWord(control);
        const ExtendedBits hard[] = {FieldsOf(x87::LoadPi()), FieldsOf(x87::LoadLn2()),
                                     FieldsOf(x87::LoadLog10Of2()), FieldsOf(x87::LoadLog2OfE())};
        x87::SetControlWord(kMaskedControl);
        for (int i = 0; i < 4; ++i) {
            tally.Record(soft[i].SignExponent == hard[i].SignExponent &&
                             soft[i].Significand == hard[i].Significand,
                         0, [&] {
                             return "constant " + std::to_string(i) + " control " +
                                    std::to_string(control) + ": soft " + Describe(soft[i]) +
                                    ", x87 " + Describe(hard[i]);
                         });
        }
    }
}

} // namespace

#else

TEST(SoftX87Differential, NeedsTheX87) {
    GTEST_SKIP() << "no x87 on this processor to compare with";
}

#endif
