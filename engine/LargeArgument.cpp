#include "engine/LargeArgument.h"

#include "engine/Extended.h"
#include "engine/FloatUnit.h"

#include <array>

namespace scicalc::reduction {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int kWindowWords = 4; // 256 bits of 2/pi
constexpr int kFractionBits = 64 * kWindowWords - 2;
constexpr u64 kTopLimbMask = (u64{1} << 62) - 1; // the fraction's part of the top limb

// Bit k of 2/pi (k = 1 is the half place); the places before the point
// (k <= 0) are zero.
u64 TwoOverPiWordAt(int firstBit) {
    // The 64 bits b(firstBit) ... b(firstBit + 63).
    auto bitsOfWord = [](int index) -> u64 {
        return index >= 0 && index < kTwoOverPiWords ? kTwoOverPi[index] : 0;
    };
    const int position = firstBit - 1 + 64; // in a table with one zero word in front
    const int word = position / 64 - 1;
    const int offset = position % 64;
    const u64 high = bitsOfWord(word) << offset;
    const u64 low = offset == 0 ? 0 : bitsOfWord(word + 1) >> (64 - offset);
    return high | low;
}

struct Parts {
    bool negative;
    u64 significand;
    int exponent; // |x| = significand * 2^exponent
};

Parts Decompose(Extended x) {
    const ExtendedBits bits = FieldsOf(x);
    return {bits.Negative(), bits.Significand,
            static_cast<int>(bits.BiasedExponent()) - static_cast<int>(kExponentBias) - 63};
}

// A fixed-point fraction of kFractionBits bits, least significant limb first.
using Fraction = std::array<u64, kWindowWords>;

// x * 2/pi modulo 4, split into its whole part (the quadrant) and fraction.
unsigned QuadrantAndFraction(const Parts& parts, Fraction& fraction) {
    // The window starts at bit e - 1 of 2/pi: every earlier bit times
    // m * 2^e is a multiple of 4, so the 320-bit product m * window holds
    // x * 2/pi modulo 4 in its two bits above kFractionBits.
    u64 window[kWindowWords]; // most significant first
    for (int i = 0; i < kWindowWords; ++i) {
        window[i] = TwoOverPiWordAt(parts.exponent - 1 + 64 * i);
    }
    u64 carry = 0; // what the product holds above 2^256 is a multiple of 4
    for (int i = 0; i < kWindowWords; ++i) {
        const u128 step =
            static_cast<u128>(parts.significand) * window[kWindowWords - 1 - i] + carry;
        fraction[i] = static_cast<u64>(step);
        carry = static_cast<u64>(step >> 64);
    }
    const u64 topLimb = fraction[kWindowWords - 1];
    fraction[kWindowWords - 1] &= kTopLimbMask;
    return static_cast<unsigned>(topLimb >> 62) & 3u;
}

// 2^kFractionBits - fraction, for a nonzero fraction.
void Complement(Fraction& fraction) {
    u64 borrow = 0;
    for (u64& limb : fraction) {
        const u64 before = limb;
        limb = 0 - before - borrow;
        borrow = (before != 0 || borrow != 0) ? 1 : 0;
    }
    fraction[kWindowWords - 1] &= kTopLimbMask;
}

// 64 bits of the fraction starting at bit `lowest`; bits outside it are 0.
u64 BitsFrom(const Fraction& fraction, int lowest) {
    const auto limbAt = [&](int i) -> u64 { return i >= 0 && i < kWindowWords ? fraction[i] : 0; };
    const int limb = lowest >= 0 ? lowest / 64 : -((-lowest + 63) / 64); // floor division
    const int offset = lowest - 64 * limb;
    const u64 low = limbAt(limb) >> offset;
    const u64 high = offset == 0 ? 0 : limbAt(limb + 1) << (64 - offset);
    return low | high;
}

// The upper half of the 256-bit product a * b.
u128 HighProduct(u128 a, u128 b) {
    const u64 a1 = static_cast<u64>(a >> 64), a0 = static_cast<u64>(a);
    const u64 b1 = static_cast<u64>(b >> 64), b0 = static_cast<u64>(b);
    const u128 p00 = static_cast<u128>(a0) * b0;
    const u128 p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0;
    const u128 p11 = static_cast<u128>(a1) * b1;
    const u128 middle = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    return p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}

// fraction * pi/2 (the fraction in units of 2^-kFractionBits) rounded to
// the nearest 80-bit value.
Extended TimesHalfPi(const Fraction& fraction) {
    int topLimb = kWindowWords - 1;
    while (topLimb > 0 && fraction[topLimb] == 0) {
        --topLimb;
    }
    if (fraction[topLimb] == 0) {
        return 0;
    }
    // Its leading 128 bits: fraction ~ top * 2^(drop - kFractionBits) with
    // top in [2^127, 2^128). The bits dropped lie far below the 64 kept.
    const int highBit = 64 * topLimb + (63 - __builtin_clzll(fraction[topLimb]));
    const int drop = highBit - 127;
    const u128 top =
        (static_cast<u128>(BitsFrom(fraction, drop + 64)) << 64) | BitsFrom(fraction, drop);

    // halfPi = pi/2 * 2^127, so top * halfPi = result * 2^(127 + kFractionBits - drop);
    // its upper half lies in [2^126, 2^128).
    const u128 halfPi = (static_cast<u128>(kHalfPi[0]) << 64) | kHalfPi[1];
    const u128 upper = HighProduct(top, halfPi);
    int shift = (upper >> 127) ? 64 : 63; // keep exactly 64 significant bits
    u128 kept = (upper >> shift) + ((upper >> (shift - 1)) & 1);
    if (kept >> 64) { // rounding carried into a 65th bit
        kept >>= 1;
        ++shift;
    }
    const int exponent = 128 + shift - 127 - kFractionBits + drop;
    return x87::Scale(static_cast<Extended>(static_cast<u64>(kept)),
                      static_cast<Extended>(exponent));
}

} // namespace

Reduced ReduceModuloHalfPi(Extended x) {
    const Parts parts = Decompose(x);
    Fraction fraction;
    unsigned quadrant = QuadrantAndFraction(parts, fraction);

    // From a half on, the next multiple of pi/2 is nearer: the remainder is
    // -(1 - fraction) * pi/2 in the next quadrant.
    const bool pastHalf = (fraction[kWindowWords - 1] >> 61) != 0;
    if (pastHalf) {
        Complement(fraction);
        quadrant = (quadrant + 1) & 3u;
    }
    Extended remainder = TimesHalfPi(fraction);
    if (pastHalf) {
        remainder = -remainder;
    }
    if (parts.negative) {
        // -x = -(4k + q) pi/2 - r = (4k' + (4 - q) mod 4) pi/2 - r.
        remainder = -remainder;
        quadrant = (4u - quadrant) & 3u;
    }
    return {quadrant, remainder};
}

} // namespace scicalc::reduction
