// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's number: the 80-bit extended value, whichever unit computes it.
//
// With the processor's x87 unit (the default on x86) it is the compiler's
// long double, which there is exactly this format, and every inexact step is
// one x87 instruction (engine/X87.h). With the software unit
// (SCICALC_SOFT_FLOAT_UNIT, always so on a processor without x87) it is a
// ten-byte value of our own, and every inexact step goes through the software
// unit (engine/SoftwareUnit.h). The type itself then offers only what is
// exact, done on the fields: sign change, comparison, conversion from an
// integer, the bits. The compiler's own floating-point arithmetic never
// decides a digit on either unit, and code that would use it (a + b on two
// values) does not build with the software unit.
//
// engine/FloatUnit.h gives the steps; this header only the type.

#include "engine/ExtendedBits.h"
#include "engine/UInt128.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

namespace scicalc {

#if SCICALC_SOFT_FLOAT_UNIT

namespace detail {

// The nearest 80-bit value, ties to even, to m * 2^scale (m nonzero), for a
// value inside the normal range.
constexpr ExtendedBits NearestNormalFields(bool negative, UInt128 m, int scale) {
    const int top =
        m.High() != 0 ? 127 - std::countl_zero(m.High()) : 63 - std::countl_zero(m.Low());
    m <<= 127 - top;
    std::uint64_t significand = m.High();
    const std::uint64_t rest = m.Low();
    const std::uint64_t half = std::uint64_t{1} << 63;
    int exponent = top + scale + static_cast<int>(kExponentBias);
    if (rest > half || (rest == half && (significand & 1) != 0)) {
        if (++significand == 0) { // carried out of the integer bit
            significand = half;
            ++exponent;
        }
    }
    return ExtendedBits{significand,
                        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | unsigned(exponent))};
}

// A double's bits as the 80-bit value, which holds every double exactly.
constexpr ExtendedBits FieldsOfDoubleBits(std::uint64_t bits) {
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7FFu;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const bool negative = (bits >> 63) != 0;
    ExtendedBits out;
    out.SignExponent = negative ? 0x8000 : 0;
    if (exponent == 0x7FF) {
        out.Significand = (std::uint64_t{1} << 63) | (fraction << 11);
        out.SignExponent |= 0x7FFF;
    } else if (exponent != 0 || fraction != 0) {
        // A denormal double is a normal 80-bit value.
        const std::uint64_t m = exponent != 0 ? (std::uint64_t{1} << 52) | fraction : fraction;
        out =
            NearestNormalFields(negative, m, static_cast<int>(exponent != 0 ? exponent : 1) - 1075);
    }
    return out;
}

// The host's long double, whatever its format, as the nearest 80-bit value:
// exact where long double is the 80-bit format or a plain double, rounded to
// nearest (ties to even) from the 128-bit one and from IBM's pair of
// doubles. The bytes are read in the host's own order. Only for writing
// constants of tests and benchmarks as literals; the engine never uses it.
constexpr ExtendedBits FieldsOfHostLongDouble(long double value) {
    [[maybe_unused]] constexpr bool kLittleEndian = std::endian::native == std::endian::little;
    ExtendedBits out;
#if LDBL_MANT_DIG == 64
    {
        // The x87 layout: the significand in the first eight bytes, the sign
        // and exponent in the next two. Only little-endian hosts have it.
        static_assert(kLittleEndian);
        struct Bytes {
            unsigned char b[sizeof(long double)];
        };
        // Through bytes, which may be indeterminate where long double has padding.
        const Bytes raw = std::bit_cast<Bytes>(value);
        auto bytesAt = [&](int first, int count) {
            std::uint64_t v = 0;
            for (int i = count - 1; i >= 0; --i) {
                v = (v << 8) | raw.b[first + i];
            }
            return v;
        };
        out.Significand = bytesAt(0, 8);
        out.SignExponent = static_cast<std::uint16_t>(bytesAt(8, 2));
    }
#elif LDBL_MANT_DIG == 113
    {
        // Sign, the same 15-bit biased exponent, 112 fraction bits; the word
        // with the sign comes first in memory on a big-endian host.
        struct Words {
            std::uint64_t w[2];
        };
        const Words words = std::bit_cast<Words>(value);
        const std::uint64_t low = words.w[kLittleEndian ? 0 : 1];
        const std::uint64_t high = words.w[kLittleEndian ? 1 : 0];
        const auto signExponent = static_cast<std::uint16_t>(high >> 48);
        const std::uint64_t fractionHigh = high & 0xFFFFFFFFFFFFu; // 48 bits
        unsigned exponent = signExponent & 0x7FFFu;
        // The 63 fraction bits that stay, and the 49 that go.
        std::uint64_t kept = (fractionHigh << 15) | (low >> 49);
        const std::uint64_t dropped = low & ((std::uint64_t{1} << 49) - 1);
        if (exponent == 0x7FFF) {
            // Infinity, or a NaN whose quiet bit stays set.
            out.Significand = (std::uint64_t{1} << 63) | kept |
                              (kept == 0 && dropped != 0 ? std::uint64_t{1} << 62 : 0);
        } else {
            std::uint64_t significand = (exponent != 0 ? std::uint64_t{1} << 63 : 0) | kept;
            const std::uint64_t half = std::uint64_t{1} << 48;
            if (dropped > half || (dropped == half && (significand & 1) != 0)) {
                ++significand;
                if (significand == 0) { // carried out of the integer bit
                    significand = std::uint64_t{1} << 63;
                    ++exponent;
                } else if (exponent == 0 && (significand >> 63) != 0) {
                    exponent = 1; // a denormal rounded up to the smallest normal
                }
            }
            out.Significand = significand;
        }
        out.SignExponent = static_cast<std::uint16_t>((signExponent & 0x8000u) | exponent);
    }
#elif LDBL_MANT_DIG == 106
    {
        // IBM's double-double: the value is the exact sum of two doubles, the
        // larger first in memory, the smaller at most half a unit of the
        // larger's last place, of either sign.
        struct Pair {
            double high;
            double low;
        };
        const Pair pair = std::bit_cast<Pair>(value);
        const auto highBits = std::bit_cast<std::uint64_t>(pair.high);
        const auto lowBits = std::bit_cast<std::uint64_t>(pair.low);
        const unsigned highExponent = static_cast<unsigned>(highBits >> 52) & 0x7FFu;
        const std::uint64_t mask = (std::uint64_t{1} << 63) - 1;
        if (highExponent == 0x7FF || (highBits & mask) == 0 || (lowBits & mask) == 0) {
            out = FieldsOfDoubleBits(highBits); // the larger alone is the value
        } else {
            // Both as integers times powers of two: high = mh * 2^eh.
            auto integerOf = [](std::uint64_t bits, int& scale) {
                const unsigned e = static_cast<unsigned>(bits >> 52) & 0x7FFu;
                const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
                scale = static_cast<int>(e != 0 ? e : 1) - 1075;
                return e != 0 ? (std::uint64_t{1} << 52) | fraction : fraction;
            };
            int highScale = 0;
            int lowScale = 0;
            const std::uint64_t mh = integerOf(highBits, highScale);
            const std::uint64_t ml = integerOf(lowBits, lowScale);
            // The larger at the top of 128 bits, less one for a carry; the
            // smaller aligned below it, what falls off kept as a sticky bit,
            // far below the 64 bits that stay.
            const int headroom = 126 - (63 - std::countl_zero(mh));
            const UInt128 a = UInt128(mh) << headroom;
            const int scale = highScale - headroom;
            const int distance = scale - lowScale; // places the smaller moves right
            UInt128 b;
            if (distance <= 0) {
                b = UInt128(ml) << -distance;
            } else if (distance < 128) {
                b = (UInt128(ml) >> distance) |
                    UInt128((UInt128(ml) << (128 - distance)) != UInt128(0) ? 1 : 0);
            } else {
                b = 1;
            }
            const bool negative = (highBits >> 63) != 0;
            const bool sameSign = negative == ((lowBits >> 63) != 0);
            out = NearestNormalFields(negative, sameSign ? a + b : a - b, scale);
        }
    }
#elif LDBL_MANT_DIG == 53
    { out = FieldsOfDoubleBits(std::bit_cast<std::uint64_t>(value)); }
#else
#error "an unknown long double format"
#endif
    return out;
}

} // namespace detail

class [[gnu::packed, gnu::aligned(2)]] Extended {
public:
    constexpr Extended() = default; // positive zero

    // Every integer of up to 64 bits is exact in the 64-bit significand.
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) constexpr Extended(Integer value) {
        const bool negative = value < 0;
        std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (magnitude == 0) {
            return;
        }
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ =
            static_cast<std::uint16_t>((negative ? kSignBit : 0u) | (kExponentBias + 63 - shift));
    }

#if SCICALC_ENGINE_WITHOUT_HOST_LITERALS
    // The engine writes its constants as integers or as fields, so that no
    // digit depends on how the compiler reads a decimal literal. The copy of
    // the engine that every x87 build also compiles for this unit
    // (cmake/SoftUnitCopy.cmake) is built with this constructor deleted,
    // which holds the engine to that: a long double, or a double, handed to
    // the value type there does not build.
    Extended(long double) = delete;
#else
    // A literal of the host's long double, for tests and benchmarks; see
    // FieldsOfHostLongDouble.
    constexpr Extended(long double value)
        : Extended(FromBits(detail::FieldsOfHostLongDouble(value))) {}
#endif

    static constexpr Extended FromBits(ExtendedBits bits) {
        Extended x;
        x.significand_ = bits.Significand;
        x.signExponent_ = bits.SignExponent;
        return x;
    }

    constexpr ExtendedBits Bits() const {
        return ExtendedBits{significand_, signExponent_};
    }

    // fchs: the sign bit flips, whatever the pattern.
    constexpr Extended operator-() const {
        Extended x = *this;
        x.signExponent_ ^= kSignBit;
        return x;
    }

    // As the processor compares: a NaN, and every encoding it refuses as an
    // operand (unnormals, pseudo-infinities and pseudo-NaNs), is unordered;
    // the two zeros are equal; a pseudo-denormal is the value it encodes.
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        if (!a.IsOrdered() || !b.IsOrdered()) {
            return std::partial_ordering::unordered;
        }
        const bool aZero = a.IsZero();
        const bool bZero = b.IsZero();
        if (aZero && bZero) {
            return std::partial_ordering::equivalent;
        }
        const bool aNegative = !aZero && (a.signExponent_ & kSignBit) != 0;
        const bool bNegative = !bZero && (b.signExponent_ & kSignBit) != 0;
        if (aNegative != bNegative) {
            return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        const std::strong_ordering magnitude = a.MagnitudeKey() <=> b.MagnitudeKey();
        if (magnitude == 0) {
            return std::partial_ordering::equivalent;
        }
        return (magnitude < 0) != aNegative ? std::partial_ordering::less
                                            : std::partial_ordering::greater;
    }

    friend constexpr bool operator==(Extended a, Extended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

private:
    struct Key {
        unsigned exponent;
        std::uint64_t significand;
        constexpr auto operator<=>(const Key&) const = default;
    };

    constexpr unsigned BiasedExponent() const {
        return signExponent_ & 0x7FFFu;
    }
    constexpr bool IsZero() const {
        return BiasedExponent() == 0 && significand_ == 0;
    }

    constexpr bool IsOrdered() const {
        return !IsSpecialOperand(KindOf(Bits()));
    }

    // Grows with the magnitude: denormals and pseudo-denormals count at the
    // exponent of the smallest normals, where their significands place them.
    constexpr Key MagnitudeKey() const {
        const unsigned e = BiasedExponent();
        return Key{e == 0 ? 1u : e, significand_};
    }

    std::uint64_t significand_ = 0; // bit 63 is the explicit integer bit
    std::uint16_t signExponent_ = 0;
};

static_assert(sizeof(Extended) == 10);

constexpr Extended FromFields(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::FromBits(ExtendedBits{significand, signExponent});
}

constexpr ExtendedBits FieldsOf(Extended value) {
    return value.Bits();
}

// The value as the host's long double, to hand to the C library (printf's
// %Lg, for one): exact where long double is the 80-bit or the 128-bit format.
inline long double HostLongDouble(Extended value) {
    const ExtendedBits bits = FieldsOf(value);
    const unsigned exponent = bits.BiasedExponent();
    long double magnitude;
    if (exponent == kMaxBiasedExponent) {
        magnitude = bits.Significand == std::uint64_t{1} << 63
                        ? std::numeric_limits<long double>::infinity()
                        : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // significand x 2^(e - 63), a denormal's e being that of the smallest normals.
        const int e =
            static_cast<int>(exponent == 0 ? 1 : exponent) - static_cast<int>(kExponentBias);
        magnitude = std::ldexp(static_cast<long double>(bits.Significand), e - 63);
    }
    return bits.Negative() ? -magnitude : magnitude;
}

#else // the processor's x87 unit

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
static_assert(sizeof(ExtendedBits) == sizeof(long double));

using Extended = long double;

constexpr Extended FromFields(std::uint16_t signExponent, std::uint64_t significand) {
    return std::bit_cast<long double>(ExtendedBits{significand, signExponent, {0, 0, 0}});
}

// The padding bytes of a long double are not part of its value; they are
// cleared so that two equal patterns always compare equal.
constexpr ExtendedBits FieldsOf(Extended value) {
    ExtendedBits bits = std::bit_cast<ExtendedBits>(value);
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return bits;
}

inline long double HostLongDouble(Extended value) {
    return value;
}

#endif

} // namespace scicalc
