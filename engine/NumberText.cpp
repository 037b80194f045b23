// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"

#include "engine/ConversionArithmetic.h"
#include "engine/Extended.h"
#include "engine/Faults.h"
#include "engine/FloatUnit.h"
#include "engine/PowersOfTen.h"
#include "engine/StringTable.h"

#include <cstdint>

namespace scicalc {

// ---------------------------------------------------------------------------
// Digit generation

namespace {

constexpr Extended kTenTo17 = 100000000000000000;
constexpr Extended kTenTo18 = 1000000000000000000;
constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;

// The whole number held by a Extended in [2^59, 2^60]: its significand
// shifted down by the distance from the integer bit to the units bit.
std::uint64_t WholeValueOf(Extended whole) {
    const ExtendedBits bits = FieldsOf(whole);
    const int e2 = static_cast<int>(bits.BiasedExponent()) - kExponentBias;
    return bits.Significand >> (63 - e2);
}

// |v| x 10^(18 - E), rounded to a whole number (ties to even).
Extended ScaledWhole(Extended magnitude, int exponent) {
    return x87::RoundToWhole(ScaleByPowerOfTen(magnitude, 18 - exponent));
}

// Runs under ConversionArithmetic; `value` is normal (biased exponent 1 to
// 32766, integer bit set).
DecimalDigits GenerateNormalDigits(Extended value) {
    const ExtendedBits bits = FieldsOf(value);
    const Extended magnitude =
        FromFields(static_cast<std::uint16_t>(bits.BiasedExponent()), bits.Significand);

    // 19728/65536 lies just below log10(2); the shift keeps the sign, so the
    // estimate is floor(e2 * 19728 / 65536) + 1.
    const int e2 = static_cast<int>(bits.BiasedExponent()) - kExponentBias;
    int exponent = ((e2 * 19728) >> 16) + 1;

    Extended s = ScaledWhole(magnitude, exponent);
    if (s < kTenTo17) {
        // The estimate was one too high.
        --exponent;
        s = ScaledWhole(magnitude, exponent);
    }
    if (s >= kTenTo18) {
        // The estimate was one too low, or the rounding reached 10^18.
        s = x87::RoundToWhole(x87::Div(s, 10));
        ++exponent;
    }

    // S holds the 18 digits D1..D18. Half-up on D16 alone: D17 and D18 are
    // never looked at, so this is deliberately not a correct rounding.
    const std::uint64_t eighteen = WholeValueOf(s);
    std::uint64_t fifteen = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5) {
        ++fifteen;
    }
    if (fifteen == kTenTo15) {
        // The carry ran out of D1: 999...9 became 1 followed by zeros.
        fifteen /= 10;
        ++exponent;
    }

    DecimalDigits out;
    out.Exponent = exponent;
    out.Negative = bits.Negative();
    while (fifteen % 10 == 0) {
        fifteen /= 10;
    }
    char reversed[16];
    int count = 0;
    while (fifteen != 0) {
        reversed[count++] = static_cast<char>('0' + fifteen % 10);
        fifteen /= 10;
    }
    for (int i = 0; i < count; ++i) {
        out.Digits[i] = reversed[count - 1 - i];
    }
    out.Count = count;
    return out;
}

} // namespace

DecimalDigits GenerateDigits(Extended value) {
    const ExtendedBits bits = FieldsOf(value);
    if (!IsNormalNumber(bits)) {
        DecimalDigits none;
        none.Negative = bits.Negative();
        return none;
    }
    ConversionArithmetic arithmetic;
    return GenerateNormalDigits(value);
}

// ---------------------------------------------------------------------------
// Layout

namespace {

// The longest text is 23 characters (-3,36210314311209E-4932).
struct TextBuffer {
    char Chars[32];
    int Length = 0;

    void Put(char c) { Chars[Length++] = c; }
    void Put(const char* from, int count) {
        for (int i = 0; i < count; ++i) {
            Chars[Length++] = from[i];
        }
    }
    void PutRepeated(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Chars[Length++] = c;
        }
    }
    void PutDecimal(int value) {
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) {
            Chars[Length++] = reversed[--count];
        }
    }
};

void LayOut(const DecimalDigits& d, TextBuffer& text) {
    const int n = d.Count;
    const int e = d.Exponent;
    if (d.Negative) {
        text.Put('-');
    }
    if (e > 15 || e < -3) {
        text.Put(d.Digits[0]);
        if (n > 1) {
            text.Put(',');
            text.Put(d.Digits + 1, n - 1);
        }
        text.Put('E');
        const int x = e - 1;
        if (x < 0) {
            text.Put('-');
            text.PutDecimal(-x);
        } else {
            text.PutDecimal(x);
        }
    } else if (e >= 1) {
        if (n <= e) {
            text.Put(d.Digits, n);
            text.PutRepeated('0', e - n);
        } else {
            text.Put(d.Digits, e);
            text.Put(',');
            text.Put(d.Digits + e, n - e);
        }
    } else {
        text.Put('0');
        text.Put(',');
        text.PutRepeated('0', -e);
        text.Put(d.Digits, n);
    }
}

} // namespace

std::string NumberToText(Extended value) {
    const ExtendedBits bits = FieldsOf(value);
    const unsigned exponent = bits.BiasedExponent();
    if (exponent == 0) {
        // Zeros and denormals alike, never signed.
        return "0";
    }
    if (exponent == kMaxBiasedExponent) {
        const bool integerBitAlone = bits.Significand == kIntegerBit;
        if (integerBitAlone || !bits.IntegerBit()) {
            return bits.Negative() ? "-INF" : "INF";
        }
        return "NAN";
    }
    if (!bits.IntegerBit()) {
        // An unnormal: no arithmetic of the processor produces one, and it
        // takes every such encoding as an invalid operand, computing NaN
        // from it. That is what the calculator would go on with, so that is
        // what the display says.
        return "NAN";
    }

    TextBuffer text;
    LayOut(GenerateDigits(value), text);
    return std::string(text.Chars, static_cast<std::size_t>(text.Length));
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Counting stops here: with this many digits after the comma the power of
// ten is below 10^-5120 for any exponent the syntax can write (at most
// 4999), which gives 0 exactly as the true count would.
constexpr int kDigitCountLimit = 100000;

// The exponent stops being read once it reaches this.
constexpr int kExponentReadLimit = 500;

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The mantissa m, built digit by digit as m := m x 10, then m := m + d, each
// step rounded. While m stays a whole number below 2^63 both steps are exact
// in the 64-bit significand, so an integer accumulator gives the very same
// values; the rounded floating steps take over once it would leave that
// range.
class Mantissa {
public:
    void AddDigit(unsigned digit) {
        if (!floating_) {
            if (whole_ <= kWholeLimit) {
                whole_ = whole_ * 10 + digit;
                return;
            }
            value_ = static_cast<Extended>(static_cast<std::int64_t>(whole_));
            floating_ = true;
        }
        value_ = x87::Mul(value_, 10);
        value_ = x87::Add(value_, static_cast<Extended>(static_cast<int>(digit)));
    }

    Extended Value() const {
        return floating_ ? value_ : static_cast<Extended>(static_cast<std::int64_t>(whole_));
    }

private:
    static constexpr std::uint64_t kWholeLimit = (INT64_MAX - 9) / 10;

    std::uint64_t whole_ = 0;
    Extended value_ = 0;
    bool floating_ = false;
};

[[noreturn]] void RefuseText(std::string_view text) {
    throw EConvertError(FormatResString(SInvalidFloat, text));
}

} // namespace

Extended TextToNumber(std::string_view text) {
    ConversionArithmetic arithmetic;

    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();

    while (p != end && *p == ' ') {
        ++p;
    }

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    Mantissa m;
    const auto* const mantissaStart = p;
    while (p != end && IsDigit(*p)) {
        m.AddDigit(*p - '0');
        ++p;
    }
    int fractionDigits = 0;
    if (p != end && *p == ',') {
        ++p;
        while (p != end && IsDigit(*p)) {
            m.AddDigit(*p - '0');
            if (fractionDigits < kDigitCountLimit) {
                ++fractionDigits;
            }
            ++p;
        }
    }
    if (p == mantissaStart) {
        RefuseText(text);
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        while (p != end && IsDigit(*p) && exponent < kExponentReadLimit) {
            exponent = 10 * exponent + (*p - '0');
            ++p;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        RefuseText(text);
    }

    Extended value = ScaleByPowerOfTen(m.Value(), exponent - fractionDigits);
    if (negative) {
        value = -value;
    }
    if (ConversionArithmetic::Overflowed()) {
        RefuseText(text);
    }
    return value;
}

} // namespace scicalc
