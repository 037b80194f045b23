// SPDX-License-Identifier: GPL-3.0-or-later
// Every table entry is re-derived from the exact power of ten in integer
// arithmetic and must be the nearest 80-bit value (ties to even).

#include "engine/Extended.h"
#include "engine/PowersOfTen.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace scicalc {
namespace {

// A non-negative whole number as little-endian 32-bit limbs.
class BigWhole {
public:
    static BigWhole PowerOfTen(int exponent) {
        BigWhole n;
        n.limbs_ = {1};
        for (int i = 0; i < exponent; ++i) {
            std::uint64_t carry = 0;
            for (auto& limb : n.limbs_) {
                const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
                limb = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry != 0) {
                n.limbs_.push_back(static_cast<std::uint32_t>(carry));
            }
        }
        return n;
    }

    int BitLength() const {
        int length = static_cast<int>(limbs_.size() - 1) * 32;
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
            ++length;
        }
        return length;
    }

    bool Bit(int index) const {
        if (index < 0) {
            return false;
        }
        return ((limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1) != 0;
    }

    // True when any bit below `index` is set.
    bool AnyBitBelow(int index) const {
        for (int i = 0; i < index; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// The nearest 80-bit value to a positive whole number, rounded to nearest
// with ties to even on the 64-bit significand.
ExtendedBits NearestExtended(const BigWhole& n) {
    const int length = n.BitLength();
    const int low = length - 64; // index of the significand's last bit
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= low && i >= 0; --i) {
        significand = (significand << 1) | (n.Bit(i) ? 1 : 0);
    }
    int unbiased = length - 1;
    if (low < 0) {
        significand <<= -low;
    } else {
        const bool half = n.Bit(low - 1);
        const bool sticky = n.AnyBitBelow(low - 1);
        if (half && (sticky || (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) { // carried out of the top bit
                significand = std::uint64_t{1} << 63;
                ++unbiased;
            }
        }
    }
    ExtendedBits bits;
    bits.Significand = significand;
    bits.SignExponent = static_cast<std::uint16_t>(unbiased + kExponentBias);
    return bits;
}

void ExpectNearest(Extended entry, int exponent) {
    SCOPED_TRACE("10^" + std::to_string(exponent));
    const ExtendedBits want = NearestExtended(BigWhole::PowerOfTen(exponent));
    const ExtendedBits have = FieldsOf(entry);
    EXPECT_EQ(have.SignExponent, want.SignExponent);
    EXPECT_EQ(have.Significand, want.Significand);
}

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
    for (int i = 0; i < 32; ++i) {
        ExpectNearest(T0[i], i);
    }
    for (int j = 1; j < 16; ++j) {
        ExpectNearest(T1[j], 32 * j);
    }
    for (int r = 1; r < 10; ++r) {
        ExpectNearest(T2[r], 512 * r);
    }
}

} // namespace
} // namespace scicalc
