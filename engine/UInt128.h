// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An unsigned 128-bit integer made of two 64-bit halves, for the software
// unit's exact intermediate results: a full 64 x 64 product, two aligned
// significands and their sum, a radicand. The compilers' own 128-bit type
// exists only on 64-bit targets; this one builds everywhere and gives the
// same bits everywhere.
//
// Everything is inline. On x86-64 and arm64 the 64 x 64 product is the
// processor's one widening multiply; elsewhere it is four 32 x 32 products,
// which every 32-bit processor has.

#include <bit>
#include <compare>
#include <cstdint>
#include <type_traits>

namespace scicalc {

class UInt128 {
public:
    constexpr UInt128() = default;
    // Implicit, as for a built-in integer: a 64-bit value widens.
    constexpr UInt128(std::uint64_t low) : low_(low) {}
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // Narrowing keeps the low half, as it does for the built-in integers.
    explicit constexpr operator std::uint64_t() const { return low_; }

    friend constexpr bool operator==(UInt128 a, UInt128 b) = default;
    friend constexpr std::strong_ordering operator<=>(UInt128 a, UInt128 b) {
        if (a.high_ != b.high_) {
            return a.high_ <=> b.high_;
        }
        return a.low_ <=> b.low_;
    }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_), low};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
        return {a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_};
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b) {
        return {a.high_ | b.high_, a.low_ | b.low_};
    }

    // Shifts by 0 to 127 places; a shift by 64 or more of a 64-bit half
    // is undefined in C++, so each range is its own case.
    friend constexpr UInt128 operator<<(UInt128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {a.low_ << (n - 64), 0};
        }
        return {(a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {0, a.high_ >> (n - 64)};
        }
        return {a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n))};
    }
    constexpr UInt128& operator<<=(int n) { return *this = *this << n; }
    constexpr UInt128& operator>>=(int n) { return *this = *this >> n; }

    // The low 128 bits of the product, as for the built-in type. Where both
    // high halves are known to be zero (the usual case, a widened 64-bit
    // value) the compiler drops the cross products.
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b);

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// The full 128-bit product of two 64-bit values, by schoolbook on 32-bit
// halves: a = a1 * 2^32 + a0, b likewise. No partial sum below can exceed
// 64 bits.
constexpr UInt128 PortableMultiplyWide(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    const std::uint64_t low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    return {high, low};
}

// The same product, with the processor's widening multiply where it has
// one that plain C++ cannot name. SCICALC_PORTABLE_WIDE_PRODUCT takes the
// portable code everywhere, to measure what it costs.
constexpr UInt128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if !defined(SCICALC_PORTABLE_WIDE_PRODUCT)
    if (!std::is_constant_evaluated()) {
#if defined(__x86_64__)
        std::uint64_t low;
        std::uint64_t high;
        asm("mulq %3" : "=a"(low), "=d"(high) : "a"(a), "rm"(b) : "cc");
        return {high, low};
#elif defined(__aarch64__)
        std::uint64_t high;
        asm("umulh %0, %1, %2" : "=r"(high) : "r"(a), "r"(b));
        return {high, a * b};
#endif
    }
#endif
    return PortableMultiplyWide(a, b);
}

constexpr UInt128 operator*(UInt128 a, UInt128 b) {
    const UInt128 low = MultiplyWide(a.low_, b.low_);
    return {low.High() + a.high_ * b.low_ + a.low_ * b.high_, low.Low()};
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient
// fits 64 bits; the remainder through `remainder`. x86-64 has this as one
// instruction. Elsewhere: the divisor normalised, then two steps of long
// division by 32-bit digits, each estimating its digit from the top two
// digits of the remainder and correcting the estimate at most twice.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t quotient;
    asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
    return quotient;
#else
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    constexpr std::uint64_t kDigitMask = kDigit - 1;
    const int shift = std::countl_zero(divisor); // divisor > high >= 0: not zero
    const std::uint64_t d = divisor << shift;
    const std::uint64_t d1 = d >> 32;
    const std::uint64_t d0 = d & kDigitMask;
    const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const std::uint64_t bottom = low << shift;
    const std::uint64_t n1 = bottom >> 32;
    const std::uint64_t n0 = bottom & kDigitMask;

    // One quotient digit of (u * 2^32 + next) / d, where u < d; returns it
    // and leaves the new remainder in u.
    auto digit = [&](std::uint64_t& u, std::uint64_t next) {
        std::uint64_t q = u / d1;
        std::uint64_t r = u - q * d1;
        while (q >= kDigit || q * d0 > ((r << 32) | next)) {
            --q;
            r += d1;
            if (r >= kDigit) {
                break;
            }
        }
        u = ((u << 32) | next) - q * d; // modulo 2^64: the true remainder is below d
        return q;
    };
    std::uint64_t u = top;
    const std::uint64_t q1 = digit(u, n1);
    const std::uint64_t q0 = digit(u, n0);
    remainder = u >> shift;
    return (q1 << 32) | q0;
#endif
}

} // namespace scicalc
