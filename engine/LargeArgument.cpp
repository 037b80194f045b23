#include "engine/LargeArgument.h"

#include "engine/ExtendedBits.h"
#include "engine/X87.h"

namespace scicalc::reduction {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int kWindowWords = 4; // 256 bits of 2/pi
constexpr int kFractionBits = 64 * kWindowWords - 2;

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

Parts Decompose(long double x) {
    const ExtendedBits bits = FieldsOf(x);
    return {bits.Negative(), bits.Significand,
            static_cast<int>(bits.BiasedExponent()) - static_cast<int>(kExponentBias) - 63};
}

// Index of the highest set bit of a nonzero limb.
int HighestBit(u64 limb) {
    return 63 - __builtin_clzll(limb);
}

} // namespace

Reduced ReduceModuloHalfPi(long double x) {
    const Parts parts = Decompose(x);

    // The window starts at bit e - 1 of 2/pi, so the product's two bits
    // above kFractionBits are x * 2/pi modulo 4.
    u64 window[kWindowWords]; // most significant first
    for (int i = 0; i < kWindowWords; ++i) {
        window[i] = TwoOverPiWordAt(parts.exponent - 1 + 64 * i);
    }

    // product = significand * window, five limbs, least significant first.
    u64 product[kWindowWords + 1] = {};
    u64 carry = 0;
    for (int i = 0; i < kWindowWords; ++i) {
        const u128 step =
            static_cast<u128>(parts.significand) * window[kWindowWords - 1 - i] + carry;
        product[i] = static_cast<u64>(step);
        carry = static_cast<u64>(step >> 64);
    }
    product[kWindowWords] = carry;

    unsigned quadrant = static_cast<unsigned>(product[kWindowWords - 1] >> 62) & 3u;
    u64 fraction[kWindowWords]; // the low kFractionBits bits, least significant first
    for (int i = 0; i < kWindowWords; ++i) {
        fraction[i] = product[i];
    }
    fraction[kWindowWords - 1] &= (u64{1} << 62) - 1;

    // A fraction of a half or more is nearer the next multiple of pi/2:
    // take 1 - fraction there and count the next quadrant.
    bool remainderNegative = false;
    if (fraction[kWindowWords - 1] >> 61) {
        u64 borrow = 0;
        for (int i = 0; i < kWindowWords; ++i) {
            const u64 limb = fraction[i];
            const u64 difference = 0 - limb - borrow;
            borrow = (limb != 0 || borrow != 0) ? 1 : 0;
            fraction[i] = difference;
        }
        fraction[kWindowWords - 1] &= (u64{1} << 62) - 1; // 2^254 - fraction
        quadrant = (quadrant + 1) & 3u;
        remainderNegative = true;
    }

    // The top 128 bits of the fraction, as f = top * 2^topExponent.
    int topLimb = kWindowWords - 1;
    while (topLimb > 0 && fraction[topLimb] == 0) {
        --topLimb;
    }
    long double remainder = 0.0L;
    if (fraction[topLimb] != 0) {
        const int highBit = 64 * topLimb + HighestBit(fraction[topLimb]); // of the whole fraction
        // Shift so that highBit lands on bit 127 of a 128-bit number.
        const int drop = highBit - 127;
        auto bitsFrom = [&](int lowest) -> u64 { // 64 bits of fraction from bit `lowest`
            auto limbAt = [&](int i) -> u64 {
                return i >= 0 && i < kWindowWords ? fraction[i] : 0;
            };
            const int limb = lowest >= 0 ? lowest / 64 : -((-lowest + 63) / 64);
            const int offset = lowest - 64 * limb;
            const u64 low = limbAt(limb) >> offset;
            const u64 high = offset == 0 ? 0 : limbAt(limb + 1) << (64 - offset);
            return low | high;
        };
        const u128 top = (static_cast<u128>(bitsFrom(drop + 64)) << 64) | bitsFrom(drop);
        // fraction ~= top * 2^(drop - kFractionBits), top in [2^127, 2^128).

        // remainder = fraction * pi/2: the upper 64 bits of the 256-bit
        // product top * halfPi, rounded to nearest.
        const u128 halfPi = (static_cast<u128>(kHalfPi[0]) << 64) | kHalfPi[1];
        const u64 a1 = static_cast<u64>(top >> 64), a0 = static_cast<u64>(top);
        const u64 b1 = static_cast<u64>(halfPi >> 64), b0 = static_cast<u64>(halfPi);
        const u128 p00 = static_cast<u128>(a0) * b0;
        const u128 p01 = static_cast<u128>(a0) * b1;
        const u128 p10 = static_cast<u128>(a1) * b0;
        const u128 p11 = static_cast<u128>(a1) * b1;
        const u128 middle = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
        u128 upper = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64); // bits 128..255
        // upper lies in [2^126, 2^128): keep its top 64 bits.
        int shift = (static_cast<u64>(upper >> 64) >> 63) ? 64 : 63;
        u128 kept = upper >> shift;
        const bool roundUp = ((upper >> (shift - 1)) & 1) != 0;
        kept += roundUp ? 1 : 0;
        if (kept >> 64) { // rounding carried into a 65th bit
            kept >>= 1;
            ++shift;
        }
        // halfPi = pi/2 * 2^127, so the product is remainder * 2^(127 + kFractionBits - drop).
        const int scale = 128 + shift - 127 - kFractionBits + drop;
        remainder = x87::Scale(static_cast<long double>(static_cast<u64>(kept)),
                               static_cast<long double>(scale));
    }
    if (remainderNegative) {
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
