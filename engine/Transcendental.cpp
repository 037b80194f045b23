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
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kAllOnesExponent = 0x7FFF;

// MPFR writes a value as 0.1xxx... * 2^e. The smallest denormal, 2^-16445,
// has e = -16444; the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
// Below this e a value lies under 2^-16382, the smallest normal value.
constexpr mpfr_exp_t kNormalExponent = -16381;

// The x87's "real indefinite", the NaN an invalid operation delivers.
constexpr ExtendedBits kIndefinite{0xC000000000000000, 0xFFFF, {0, 0, 0}};

enum class Kind { Zero, Denormal, Normal, Infinity, QuietNaN, SignalingNaN, Unsupported };

Kind KindOf(ExtendedBits b) {
    const unsigned e = b.BiasedExponent();
    if (e == 0) {
        // A set integer bit here is a pseudo-denormal, which the processor
        // reads as a denormal operand of the same value.
        return b.Significand == 0 ? Kind::Zero : Kind::Denormal;
    }
    if (!b.IntegerBit()) {
        return Kind::Unsupported; // unnormal, pseudo-infinity, pseudo-NaN
    }
    if (e != kAllOnesExponent) {
        return Kind::Normal;
    }
    if ((b.Significand << 1) == 0) {
        return Kind::Infinity;
    }
    return (b.Significand & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN;
}

bool IsNaN(Kind k) {
    return k == Kind::QuietNaN || k == Kind::SignalingNaN;
}

constexpr ExtendedBits Signed(bool negative, std::uint16_t biasedExponent,
                              std::uint64_t significand) {
    return {significand,
            static_cast<std::uint16_t>((negative ? kSignBit : 0) | biasedExponent),
            {0, 0, 0}};
}
constexpr ExtendedBits Zero(bool negative) {
    return Signed(negative, 0, 0);
}
constexpr ExtendedBits Infinity(bool negative) {
    return Signed(negative, kAllOnesExponent, kIntegerBit);
}
constexpr ExtendedBits One() {
    return Signed(false, 0x3FFF, kIntegerBit);
}

ExtendedBits Quieted(ExtendedBits nan) {
    nan.Significand |= kQuietBit;
    nan.Padding[0] = nan.Padding[1] = nan.Padding[2] = 0;
    return nan;
}

// One operand that is not a number: an unsupported encoding is invalid, a
// signalling NaN is invalid and comes back quiet, a quiet NaN passes.
std::optional<Result> NotANumber(ExtendedBits a) {
    switch (KindOf(a)) {
    case Kind::Unsupported:
        return Result{kIndefinite, kInvalid};
    case Kind::SignalingNaN:
        return Result{Quieted(a), kInvalid};
    case Kind::QuietNaN:
        return Result{Quieted(a), 0};
    default:
        return std::nullopt;
    }
}

// Two operands: of two NaNs the one with the larger significand is the
// result (the positive one when they tie); a quiet NaN beats a signalling
// one, which still raises invalid.
std::optional<Result> NotANumber(ExtendedBits a, ExtendedBits b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        return Result{kIndefinite, kInvalid};
    }
    if (!IsNaN(ka) && !IsNaN(kb)) {
        return std::nullopt;
    }
    const std::uint16_t status =
        (ka == Kind::SignalingNaN || kb == Kind::SignalingNaN) ? kInvalid : 0;
    if (!IsNaN(kb)) {
        return Result{Quieted(a), status};
    }
    if (!IsNaN(ka)) {
        return Result{Quieted(b), status};
    }
    if (ka != kb) {
        return Result{Quieted(ka == Kind::QuietNaN ? a : b), status};
    }
    const std::uint64_t sa = a.Significand | kQuietBit, sb = b.Significand | kQuietBit;
    if (sa != sb) {
        return Result{Quieted(sa > sb ? a : b), status};
    }
    return Result{Quieted(a.Negative() ? b : a), status};
}

std::uint16_t DenormalFlag(ExtendedBits a) {
    return KindOf(a) == Kind::Denormal ? kDenormal : 0;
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
    mpfr_set_uj_2exp(v, b.Significand, biased - 16383 - 63, MPFR_RNDN);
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
        return {Infinity(negative), static_cast<std::uint16_t>(status | kOverflow)};
    }
    if (mpfr_zero_p(r)) {
        return {Zero(negative), status};
    }
    const mpfr_exp_t e = mpfr_get_exp(r);
    const long biased = static_cast<long>(e) + 16382;
    // Scaled so that the significand's last place is the unit.
    const long shift = biased >= 1 ? kSignificandBits - static_cast<long>(e) : 16445;
    mpfr_abs(r, r, MPFR_RNDN);
    mpfr_mul_2si(r, r, shift, MPFR_RNDN);
    const std::uint64_t significand = mpfr_get_uj(r, MPFR_RNDN);
    return {Signed(negative, static_cast<std::uint16_t>(biased >= 1 ? biased : 0), significand),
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
    case Kind::Infinity:
        return {kIndefinite, kInvalid};
    case Kind::Zero:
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
    return biased - 16383 - __builtin_clzll(s);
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
    return Trigonometric(mpfr_cos, x, One());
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
        if (KindOf(b) == Kind::Infinity) {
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
    const Kind ky = KindOf(y), kx = KindOf(x);
    if (x.Negative() && kx != Kind::Zero) {
        return {kIndefinite, kInvalid};
    }
    const bool yNegative = y.Negative();
    if (kx == Kind::Zero) {
        // log2(0) = -inf: 0 * -inf is invalid, a finite y divides by zero,
        // and an infinite y gives its infinity without a flag.
        if (ky == Kind::Zero) {
            return {kIndefinite, kInvalid};
        }
        return {Infinity(!yNegative), ky == Kind::Infinity ? std::uint16_t{0} : kZeroDivide};
    }
    const std::uint16_t denormal = DenormalFlag(y) | DenormalFlag(x);
    if (kx == Kind::Infinity) {
        if (ky == Kind::Zero) {
            return {kIndefinite, kInvalid};
        }
        return {Infinity(yNegative), denormal};
    }
    const auto exactLog = ExactBinaryLogarithm(x);
    const bool belowOne = exactLog ? *exactLog < 0 : x.BiasedExponent() < 16383;
    if (exactLog && *exactLog == 0) { // log2(1) = +0
        if (ky == Kind::Infinity) {
            return {kIndefinite, kInvalid};
        }
        return {Zero(yNegative), denormal};
    }
    if (ky == Kind::Infinity) {
        return {Infinity(yNegative != belowOne), denormal};
    }
    if (ky == Kind::Zero) {
        return {Zero(yNegative != belowOne), denormal};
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
    case Kind::Infinity: // 2^inf - 1 = inf, 2^-inf - 1 = -1
        return {f.Negative() ? Signed(true, 0x3FFF, kIntegerBit) : f, 0};
    case Kind::Zero:
        return {f, 0};
    default:
        return Apply(mpfr_exp2m1, f);
    }
}

} // namespace scicalc::transcendental
