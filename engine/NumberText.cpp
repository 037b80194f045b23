// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"

#include "engine/ConversionArithmetic.h"
#include "engine/Extended.h"
#include "engine/Faults.h"
#include "engine/FloatUnit.h"
#include "engine/PowersOfTen.h"
#include "engine/StringTable.h"
#include "engine/UncheckedSteps.h"

#include <cstdint>

namespace scicalc {

// ---------------------------------------------------------------------------
// Digit generation

namespace {

constexpr std::uint64_t TenToThe(int n) {
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

// The intermediate S holds kIntermediateDigits whole digits D1...: it lies
// in [kIntermediateLow, kIntermediateHigh).
constexpr Extended kIntermediateLow = TenToThe(kIntermediateDigits - 1);
constexpr Extended kIntermediateHigh = TenToThe(kIntermediateDigits);

// Dividing S by this leaves the shown digits; the digit just below them,
// which alone decides the rounding, is the units digit of S divided by
// kRoundingDigitPlace.
constexpr std::uint64_t kDroppedPlaces = TenToThe(kIntermediateDigits - kSignificantDigits);
constexpr std::uint64_t kRoundingDigitPlace = kDroppedPlaces / 10;

// One more than the largest number of shown digits: where a carry that ran
// out of D1 lands.
constexpr std::uint64_t kShownDigitsOverflow = TenToThe(kSignificantDigits);

// The largest finite value, 1,18973149535723176502...E4932, has E = 4933 and
// the scaling below gives it the intermediate S that follows. Rounded up at
// some digit counts (12 among them), it would show a decimal beyond the
// 80-bit range, a text TextToNumber refuses; so at that exponent the shown
// digits never rise above the largest value's own, cut off. At 15 digits
// the first dropped digit is 1 and no rounding there ever goes up, so this
// changes nothing.
constexpr int kLargestValueExponent = 4933;
constexpr std::uint64_t kLargestValueIntermediate = 118973149535723177ULL;
static_assert(kIntermediateDigits == 18, "the largest value's intermediate has 18 digits");
constexpr std::uint64_t kLargestShownDigits = kLargestValueIntermediate / kDroppedPlaces;

// The whole number held by a Extended in [2^59, 2^60]: its significand
// shifted down by the distance from the integer bit to the units bit.
std::uint64_t WholeValueOf(Extended whole) {
    const ExtendedBits bits = FieldsOf(whole);
    const int e2 = static_cast<int>(bits.BiasedExponent()) - kExponentBias;
    return bits.Significand >> (63 - e2);
}

// |v| x 10^(kIntermediateDigits - E), rounded to a whole number (ties to
// even).
Extended ScaledWhole(Extended magnitude, int exponent) {
    return x87::RoundToWhole(ScaleByPowerOfTen(magnitude, kIntermediateDigits - exponent));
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
    if (s < kIntermediateLow) {
        // The estimate was one too high.
        --exponent;
        s = ScaledWhole(magnitude, exponent);
    }
    if (s >= kIntermediateHigh) {
        // The estimate was one too low, or the rounding reached the next
        // power of ten.
        s = x87::RoundToWhole(x87::Div(s, 10));
        ++exponent;
    }

    // S holds the digits D1.... Half-up on the first dropped digit alone:
    // those after it are never looked at, so this is deliberately not a
    // correct rounding.
    const std::uint64_t intermediate = WholeValueOf(s);
    std::uint64_t shown = intermediate / kDroppedPlaces;
    if ((intermediate / kRoundingDigitPlace) % 10 >= 5 &&
        (exponent != kLargestValueExponent || shown < kLargestShownDigits)) {
        ++shown;
    }
    if (shown == kShownDigitsOverflow) {
        // The carry ran out of D1: 999...9 became 1 followed by zeros.
        shown /= 10;
        ++exponent;
    }

    DecimalDigits out;
    out.Exponent = exponent;
    out.Negative = bits.Negative();
    while (shown % 10 == 0) {
        shown /= 10;
    }
    char reversed[kSignificantDigits];
    int count = 0;
    while (shown != 0) {
        reversed[count++] = static_cast<char>('0' + shown % 10);
        shown /= 10;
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

// Exponent notation is the longest; plain notation writes at most a sign,
// "0," and the zeros before the digits, or a sign, the digits and a comma.
static_assert(1 + 2 - kPlainLowestExponent + kSignificantDigits <= kLongestText);
static_assert(1 + kPlainHighestExponent + 1 <= kLongestText &&
              1 + kSignificantDigits + 1 <= kLongestText);

struct TextBuffer {
    char Chars[kLongestText];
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
    if (e > kPlainHighestExponent || e < kPlainLowestExponent) {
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
