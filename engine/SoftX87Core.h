// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces every step of the software unit shares: the one rounding of an
// exact result to 64 bits with the processor's overflow and gradual-underflow
// responses, and the helpers around it. Everything is inline so each step
// compiles to straight-line integer code. How an operand is classified and
// what a special operand gives are engine/ExtendedBits.h's (Unpack,
// SpecialOperandResult); how the steps compute was settled by running the
// instructions on the processor with every exception masked:
// - Results are always canonical: pseudo-denormal + 0 gives the smallest
//   normal number with exponent 1.
// - The denormal flag is only raised when the step goes on to arithmetic with
//   its operands: not beside a NaN, an unsupported operand, an invalid
//   operation or a division by zero.
// - Underflow is raised, with every exception masked, only when the result is
//   tiny and inexact. Tininess is judged after rounding: a result that lies
//   below the smallest normal number but rounds to it at 64 bits is not tiny.

#include "engine/ExtendedBits.h"
#include "engine/SoftX87.h"
#include "engine/UInt128.h"
#include "engine/X87Words.h"

#include <bit>
#include <cstdint>

namespace scicalc::soft::core {

// Of our own, not the compiler's 128-bit type, which 32-bit targets lack.
using u128 = UInt128;

// The biased exponent of the infinities and NaNs, for the signed arithmetic
// on exponents below.
inline constexpr int kMaxExponent = static_cast<int>(kMaxBiasedExponent);

// Two normal numbers, told from their fields alone: the common case, which
// needs no class worked out.
inline bool BothNormal(ExtendedBits a, ExtendedBits b) {
    const unsigned ea = a.SignExponent & 0x7FFFu;
    const unsigned eb = b.SignExponent & 0x7FFFu;
    return ea - 1 < 0x7FFEu && eb - 1 < 0x7FFEu && ((a.Significand & b.Significand) >> 63) != 0;
}

// A step's outcome, as the steps hand it out.
using Result = Step;

// Rounding control 0 nearest, 1 down, 2 up, 3 toward zero.
inline unsigned RoundingOf(std::uint16_t control) {
    return (control >> 10) & 3u;
}

// Whether the significand ending in `lsb` goes up by one, given the bits
// below it (`rest`: its top bit is the half).
inline bool RoundsUp(unsigned rounding, bool negative, bool lsb, std::uint64_t rest) {
    switch (rounding) {
    case 0: // bitwise, not short-circuit: the outcome is a coin toss to a predictor
        return (rest > kIntegerBit) | ((rest == kIntegerBit) & lsb);
    case 1:
        return negative & (rest != 0);
    case 2:
        return !negative & (rest != 0);
    default:
        return false;
    }
}

// A step's result written field by field. Built whole and copied, the
// 16-byte value would be stored in pieces and read back in one load, which
// the processor cannot forward from the stores and pays for on every step.
[[gnu::always_inline]] inline Result MakeResult(bool negative, int exponent,
                                                std::uint64_t significand, unsigned status) {
    Result r;
    r.value.Significand = significand;
    r.value.SignExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
    r.value.Padding[0] = r.value.Padding[1] = r.value.Padding[2] = 0;
    r.status = static_cast<std::uint16_t>(status);
    return r;
}

inline Result Overflow(bool negative, unsigned rounding, unsigned flags) {
    const bool toInfinity =
        rounding == 0 || (rounding == 1 && negative) || (rounding == 2 && !negative);
    return MakeResult(negative, kMaxExponent - (toInfinity ? 0 : 1),
                      toInfinity ? kIntegerBit : ~0ull, flags | x87::kOverflow | x87::kInexact);
}

// Rounds the exact value (significand + rest / 2^64) * 2^(exponent - kExponentBias - 63)
// to the 80-bit format. `significand` must be normalised; `rest` holds the
// bits below it, with any further nonzero bits folded into its lowest bit.
// `flags` are the step's flags so far (the denormal operand), added to the
// rounding's own.
[[gnu::always_inline]] inline Result RoundAndPack(bool negative, int exponent,
                                                  std::uint64_t significand, std::uint64_t rest,
                                                  unsigned rounding, unsigned flags = 0) {
    if (exponent >= 1) {
        const unsigned status = flags | (rest ? x87::kInexact : 0);
        significand += RoundsUp(rounding, negative, significand & 1, rest);
        if (significand == 0) { // carried out of the top: 2^64
            significand = kIntegerBit;
            ++exponent;
        }
        if (exponent >= kMaxExponent) {
            return Overflow(negative, rounding, flags);
        }
        return MakeResult(negative, exponent, significand, status);
    }
    // Below the normal range: tiny unless rounding at full precision would
    // carry it up to the smallest normal number.
    const bool tiny =
        !(exponent == 0 && significand == ~0ull && RoundsUp(rounding, negative, true, rest));
    const int shift = 1 - exponent;
    std::uint64_t kept;
    std::uint64_t below;
    if (shift < 64) {
        kept = significand >> shift;
        below =
            (significand << (64 - shift)) | (rest >> shift) | ((rest & ((1ull << shift) - 1)) != 0);
    } else if (shift == 64) {
        kept = 0;
        below = significand | (rest != 0);
    } else {
        kept = 0;
        below = 1; // far below half of the smallest denormal, but not exact
    }
    if (below == 0) {
        return MakeResult(negative, 0, kept, flags);
    }
    if (RoundsUp(rounding, negative, kept & 1, below)) {
        ++kept;
    }
    const unsigned status = flags | x87::kInexact | (tiny ? x87::kUnderflow : 0);
    // A carry into the integer bit makes it the smallest normal number.
    return MakeResult(negative, (kept & kIntegerBit) ? 1 : 0, kept, status);
}

// Rounds a 128-bit exact value M * 2^(exponent - kExponentBias - 127), M nonzero.
[[gnu::always_inline]] inline Result RoundAndPack128(bool negative, int exponent, u128 m,
                                                     unsigned rounding, unsigned flags = 0) {
    const std::uint64_t hi = static_cast<std::uint64_t>(m >> 64);
    const int lz = hi ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= lz;
    return RoundAndPack(negative, exponent - lz, static_cast<std::uint64_t>(m >> 64),
                        static_cast<std::uint64_t>(m), rounding, flags);
}

// (high * 2^64 + low) / divisor for high < divisor, with the remainder.
inline std::uint64_t Divide128(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                               std::uint64_t& remainder) {
    return DivideWide(high, low, divisor, remainder);
}

inline std::uint16_t DenormalFlag(const Operand& a) {
    return a.denormal ? x87::kDenormal : 0;
}

inline std::uint16_t DenormalFlag(const Operand& a, const Operand& b) {
    return (a.denormal || b.denormal) ? x87::kDenormal : 0;
}

} // namespace scicalc::soft::core
