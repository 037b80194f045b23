// SPDX-License-Identifier: GPL-3.0-or-later
// The transcendental steps on GNU MPFR. MPFR rounds each function correctly
// at any precision and reduces trigonometric arguments exactly, so the true
// function of the 80-bit operands is computed at 64 bits and then fitted to
// the 80-bit exponent range with gradual underflow. Operands that are not
// finite numbers (NaNs, infinities, the x87's unsupported encodings) and the
// poles follow the rules the processor's instructions apply to them, so the
// flags that decide a fault are the same as the instruction's.

#include "engine/Transcendental.h"

#include "engine/X87Words.h"

#include <cstdint>
#include <iterator>
#include <mpfr.h>
#include <optional>

namespace scicalc::transcendental {

namespace {

using x87::kDenormal;
using x87::kInexact;
using x87::kInvalid;
using x87::kOverflow;
using x87::kUnderflow;
using x87::kZeroDivide;

constexpr int kSignificandBits = 64;

// MPFR writes a value as 0.1xxx... * 2^e. The smallest denormal, 2^-16445,
// has e = -16444; the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
// Below this e a value lies under 2^-16382, the smallest normal value.
constexpr mpfr_exp_t kNormalExponent = -16381;

constexpr ExtendedBits kOne = PackFields(false, kExponentBias, kIntegerBit);

// One operand that is not a number, or two operands of which one is not: the
// x87's result for it (engine/ExtendedBits.h).
std::optional<Result> NotANumber(ExtendedBits a) {
    const OperandKind k = KindOf(a);
    if (!IsSpecialOperand(k)) {
        return std::nullopt;
    }
    return SpecialOperandResult(k, a, k, a);
}

std::optional<Result> NotANumber(ExtendedBits a, ExtendedBits b) {
    const OperandKind ka = KindOf(a), kb = KindOf(b);
    if (!IsSpecialOperand(ka) && !IsSpecialOperand(kb)) {
        return std::nullopt;
    }
    return SpecialOperandResult(ka, a, kb, b);
}

std::uint16_t DenormalFlag(ExtendedBits a) {
    return Unpack(a).denormal ? kDenormal : 0;
}

// MPFR's exponent range is per thread and shared with any other user of the
// library; the 80-bit range holds only while one result is fitted into it.
class EightyBitRange {
public:
    EightyBitRange() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
        mpfr_set_emin(kMinExponent);
        mpfr_set_emax(kMaxExponent);
    }
    ~EightyBitRange() {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }
    EightyBitRange(const EightyBitRange&) = delete;
    EightyBitRange& operator=(const EightyBitRange&) = delete;

private:
    mpfr_exp_t savedMin_, savedMax_;
};

// The Ziv loop of y * log2(x) widens its working precision through these.
constexpr mpfr_prec_t kWorkingPrecisions[] = {128, 256, 1024, 4096, 16384};

// The variables of the steps, allocated once per thread so that a step
// allocates nothing.
struct Workspace {
    mpfr_t x, y, result;
    mpfr_t logarithm[std::size(kWorkingPrecisions)];
    mpfr_t product[std::size(kWorkingPrecisions)];

    Workspace() {
        mpfr_inits2(kSignificandBits, x, y, result, static_cast<mpfr_ptr>(nullptr));
        for (std::size_t i = 0; i < std::size(kWorkingPrecisions); ++i) {
            mpfr_init2(logarithm[i], kWorkingPrecisions[i]);
            mpfr_init2(product[i], kWorkingPrecisions[i]);
        }
    }
    ~Workspace() {
        mpfr_clears(x, y, result, static_cast<mpfr_ptr>(nullptr));
        for (std::size_t i = 0; i < std::size(kWorkingPrecisions); ++i) {
            mpfr_clear(logarithm[i]);
            mpfr_clear(product[i]);
        }
        mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
};

Workspace& Work() {
    thread_local Workspace work;
    return work;
}

// The exact value of a finite 80-bit operand.
void Load(mpfr_ptr v, ExtendedBits b) {
    if (b.Significand == 0) {
        mpfr_set_zero(v, b.Negative() ? -1 : 1);
        return;
    }
    // A denormal (and a pseudo-denormal) has the scale of biased exponent 1.
    const long biased = b.BiasedExponent() == 0 ? 1 : static_cast<long>(b.BiasedExponent());
    mpfr_set_uj_2exp(v, b.Significand, biased - kExponentBias - 63, MPFR_RNDN);
    if (b.Negative()) {
        mpfr_neg(v, v, MPFR_RNDN);
    }
}

// Fits r, the value rounded to 64 bits in MPFR's wide range with `ternary`
// its direction from the exact value, into the 80-bit format: overflow to an
// infinity, gradual underflow to a denormal or zero, without a second
// rounding. Tininess is judged after rounding, as the x87 does.
Result Deliver(mpfr_ptr r, int ternary) {
    std::uint16_t status = 0;
    const bool tiny = mpfr_regular_p(r) && mpfr_get_exp(r) < kNormalExponent;
    {
        EightyBitRange range;
        ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
        ternary = mpfr_subnormalize(r, ternary, MPFR_RNDN);
    }
    if (ternary != 0) {
        status |= kInexact;
        if (tiny) {
            status |= kUnderflow;
        }
    }
    const bool negative = mpfr_signbit(r) != 0;
    if (mpfr_inf_p(r)) {
        return {InfinityBits(negative), static_cast<std::uint16_t>(status | kOverflow)};
    }
    if (mpfr_zero_p(r)) {
        return {ZeroBits(negative), status};
    }
    const mpfr_exp_t e = mpfr_get_exp(r);
    // MPFR's e is one above the exponent of the leading bit.
    const long biased = static_cast<long>(e) - 1 + kExponentBias;
    // Scaled so that the significand's last place is the unit.
    const long shift = biased >= 1 ? kSignificandBits - static_cast<long>(e) : 16445;
    mpfr_abs(r, r, MPFR_RNDN);
    mpfr_mul_2si(r, r, shift, MPFR_RNDN);
    const std::uint64_t significand = mpfr_get_uj(r, MPFR_RNDN);
    return {PackFields(negative, static_cast<unsigned>(biased >= 1 ? biased : 0), significand),
            status};
}

using UnaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Result Apply(UnaryFunction f, ExtendedBits x) {
    Workspace& w = Work();
    Load(w.x, x);
    const int ternary = f(w.result, w.x, MPFR_RNDN);
    Result r = Deliver(w.result, ternary);
    r.status |= DenormalFlag(x);
    return r;
}

// sin, cos and tan: invalid for an infinity, exact at zero.
Result Trigonometric(UnaryFunction f, ExtendedBits x, ExtendedBits atZero) {
    if (auto nan = NotANumber(x)) {
        return *nan;
    }
    switch (KindOf(x)) {
    case OperandKind::Infinity:
        return {kIndefinite, kInvalid};
    case OperandKind::Zero:
        return {atZero, 0};
    default:
        return Apply(f, x);
    }
}

// A whole k when x = 2^k exactly.
std::optional<long> ExactBinaryLogarithm(ExtendedBits x) {
    const std::uint64_t s = x.Significand;
    if (s == 0 || (s & (s - 1)) != 0) {
        return std::nullopt;
    }
    const long biased = x.BiasedExponent() == 0 ? 1 : static_cast<long>(x.BiasedExponent());
    return biased - kExponentBias - __builtin_clzll(s);
}

// y * log2(x) for finite nonzero y and finite positive x other than a power
// of two, where the product is irrational: a Ziv loop, widening the working
// precision until the 64-bit rounding (and its direction) is certain. Each
// working value has at most 2^(1 - p) relative error from two roundings to
// p bits, so p - 2 of its bits are correct.
Result IrrationalProduct(mpfr_srcptr y, mpfr_srcptr x) {
    Workspace& w = Work();
    for (std::size_t i = 0; i < std::size(kWorkingPrecisions); ++i) {
        mpfr_log2(w.logarithm[i], x, MPFR_RNDN);
        mpfr_mul(w.product[i], w.logarithm[i], y, MPFR_RNDN);
        const bool last = i + 1 == std::size(kWorkingPrecisions);
        if (last || mpfr_can_round(w.product[i], kWorkingPrecisions[i] - 2, MPFR_RNDN, MPFR_RNDZ,
                                   kSignificandBits + 1)) {
            const int ternary = mpfr_set(w.result, w.product[i], MPFR_RNDN);
            return Deliver(w.result, ternary);
        }
    }
    return {kIndefinite, kInvalid}; // not reached: the last precision always delivers
}

} // namespace

Result Sine(ExtendedBits x) {
    return Trigonometric(mpfr_sin, x, x);
}

Result Cosine(ExtendedBits x) {
    return Trigonometric(mpfr_cos, x, kOne);
}

Result Tangent(ExtendedBits x) {
    return Trigonometric(mpfr_tan, x, x);
}

Result ArcTangent2(ExtendedBits y, ExtendedBits x) {
    if (auto nan = NotANumber(y, x)) {
        return *nan;
    }
    // MPFR's special values for zeros and infinities are those of fpatan:
    // atan2(+-0, -0) = +-pi, atan2(+-inf, -inf) = +-3pi/4, and so on.
    Workspace& w = Work();
    const auto load = [](mpfr_ptr v, ExtendedBits b) {
        if (KindOf(b) == OperandKind::Infinity) {
            mpfr_set_inf(v, b.Negative() ? -1 : 1);
        } else {
            Load(v, b);
        }
    };
    load(w.y, y);
    load(w.x, x);
    const int ternary = mpfr_atan2(w.result, w.y, w.x, MPFR_RNDN);
    Result r = Deliver(w.result, ternary);
    r.status |= DenormalFlag(y) | DenormalFlag(x);
    return r;
}

Result YLog2X(ExtendedBits y, ExtendedBits x) {
    if (auto nan = NotANumber(y, x)) {
        return *nan;
    }
    const OperandKind ky = KindOf(y), kx = KindOf(x);
    if (x.Negative() && kx != OperandKind::Zero) {
        return {kIndefinite, kInvalid};
    }
    const bool yNegative = y.Negative();
    if (kx == OperandKind::Zero) {
        // log2(0) = -inf: 0 * -inf is invalid, a finite y divides by zero,
        // and an infinite y gives its infinity without a flag.
        if (ky == OperandKind::Zero) {
            return {kIndefinite, kInvalid};
        }
        return {InfinityBits(!yNegative),
                ky == OperandKind::Infinity ? std::uint16_t{0} : kZeroDivide};
    }
    const std::uint16_t denormal = DenormalFlag(y) | DenormalFlag(x);
    if (kx == OperandKind::Infinity) {
        if (ky == OperandKind::Zero) {
            return {kIndefinite, kInvalid};
        }
        return {InfinityBits(yNegative), denormal};
    }
    const auto exactLog = ExactBinaryLogarithm(x);
    const bool belowOne =
        exactLog ? *exactLog < 0 : static_cast<int>(x.BiasedExponent()) < kExponentBias;
    if (exactLog && *exactLog == 0) { // log2(1) = +0
        if (ky == OperandKind::Infinity) {
            return {kIndefinite, kInvalid};
        }
        return {ZeroBits(yNegative), denormal};
    }
    if (ky == OperandKind::Infinity) {
        return {InfinityBits(yNegative != belowOne), denormal};
    }
    if (ky == OperandKind::Zero) {
        return {ZeroBits(yNegative != belowOne), denormal};
    }
    Workspace& w = Work();
    Load(w.y, y);
    Result r;
    if (exactLog) {
        r = Deliver(w.result, mpfr_mul_si(w.result, w.y, *exactLog, MPFR_RNDN));
    } else {
        Load(w.x, x);
        r = IrrationalProduct(w.y, w.x);
    }
    r.status |= denormal;
    return r;
}

Result TwoToTheMinusOne(ExtendedBits f) {
    if (auto nan = NotANumber(f)) {
        return *nan;
    }
    switch (KindOf(f)) {
    case OperandKind::Infinity: // 2^inf - 1 = inf, 2^-inf - 1 = -1
        return {f.Negative() ? PackFields(true, kExponentBias, kIntegerBit) : f, 0};
    case OperandKind::Zero:
        return {f, 0};
    default:
        return Apply(mpfr_exp2m1, f);
    }
}

} // namespace scicalc::transcendental
