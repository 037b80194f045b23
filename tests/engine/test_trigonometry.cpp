// Sine, cosine and tangent of arguments of magnitude 2^63 and more, where
// the processor's instructions give up and the exact reduction modulo pi/2
// takes over. The expected values come from tools/trig_reference.py, an
// independent computation in exact rational arithmetic; the last bit is
// allowed to differ (one rounding of the reduced angle and one of the
// function).

#include "Bits.h"
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"
#include "tests/support/Float80.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

// Distance in units of the last place between two normal values of one sign.
__int128 UnitsApart(Extended a, Extended b) {
    const auto key = [](Extended x) {
        const auto bits = testkit::BitsOf(x);
        return (static_cast<__int128>(bits.signAndExponent & 0x7FFF) << 63) +
               (bits.significand & 0x7FFFFFFFFFFFFFFFull);
    };
    if (testkit::BitsOf(a).signAndExponent >> 15 != testkit::BitsOf(b).signAndExponent >> 15) {
        return static_cast<__int128>(1) << 100;
    }
    const __int128 d = key(a) - key(b);
    return d < 0 ? -d : d;
}

struct Reference {
    Extended x, sine, cosine, tangent;
};

// clang-format off
constexpr Reference kReferences[] = {
    // 2^63, the first argument the processor refuses, and the last below 2^64
    {0x1p63L, 0xFFFB6FEA16E2A218p-64L, 0xC1551BAD9E19F383p-70L, 0xA97A873ABCA0E600p-57L},
    {0x1.fffffffffffffffep63L, 0xDA9EE3FEC64A4815p-64L, -0x8532032ECA847E58p-64L, -0xD217DEBEF20B9D96p-63L},
    {-0x1p100L, 0xDF476CBD60FAC5F5p-64L, 0xFA759FFB371B6697p-65L, 0xE437DFD4676618F8p-63L},
    // arguments within about 1E-19 of a multiple of pi/2, where the
    // reduction must keep its precision through the cancellation
    {0x92EBC57F85963E64p0L, -0xE07FC7FD31B3447Ap-128L, 0x8000000000000000p-63L, -0xE07FC7FD31B3447Ap-128L},
    {-0xB0AC293B72884E68p1000L, 0xB275E8112C35FFFDp-127L, -0x8000000000000000p-63L, -0xB275E8112C35FFFDp-127L},
    {0x827CF492C47E3D97p16320L, 0x8000000000000000p-63L, -0x99619C116BC750E4p-124L, -0xD5A335675B362563p-3L},
    // the largest finite value, and one far inside the exponent range
    {0x1.fffffffffffffffep16383L, 0xFDFD9D4B6D0E5F7Cp-64L, -0x800BBD0061D4F543p-66L, -0xFDE654994CE86FDBp-61L},
    {-0x1.23456789abcdef02p13000L, 0xF5F4C9838D48AB28p-64L, -0x8E01F995876849F9p-65L, -0xDDB1E86CC51D7D58p-62L},
    // 1E22 (exact), 1E20 (exact)
    {0x1.0f0cf064dd592p73L, -0xDA29D5BB5F9CB87Dp-64L, 0x85F167780E479C9Ap-64L, -0xD07BCE0DB592BBA5p-63L},
    {0x1.5af1d78b58c4p66L, -0xA52F302FEB22839Ep-64L, 0xC393907E3069EB22p-64L, -0xD837DDF4CA9C9DAEp-64L},
};
// clang-format on

TEST(LargeArguments, TrueSineCosineAndTangent) {
    ResetFloatEnvironment();
    for (const auto& r : kReferences) {
        const std::string shown = NumberToText(r.x);
        EXPECT_LE(UnitsApart(SineOf(r.x), r.sine), 1) << "sin " << shown;
        EXPECT_LE(UnitsApart(CosineOf(r.x), r.cosine), 1) << "cos " << shown;
        EXPECT_LE(UnitsApart(TangentOf(r.x), r.tangent), 1) << "tan " << shown;
    }
    EXPECT_TRUE(FloatEnvironmentIsDefault());
}

TEST(LargeArguments, DisplayedDigits) {
    EXPECT_EQ(1E22L, 0x1.0f0cf064dd592p73L);
    EXPECT_EQ(NumberToText(SineOf(1E22L)), "-0,852200849767189");
    EXPECT_EQ(NumberToText(SineOf(-1E22L)), "0,852200849767189");
    EXPECT_EQ(NumberToText(CosineOf(-1E22L)), NumberToText(CosineOf(1E22L)));
}

TEST(LargeArguments, ResultsStayInRange) {
    // Every argument from 2^63 up, in steps that walk the exponent range.
    for (Extended x = 0x1p63L; x < x87::Div(testing::kLargest, 3); x = x87::Mul(x, 2.999999L)) {
        const Extended s = SineOf(x), c = CosineOf(x);
        ASSERT_LE(s, 1.0L);
        ASSERT_GE(s, -1.0L);
        ASSERT_LE(c, 1.0L);
        ASSERT_GE(c, -1.0L);
        // sin^2 + cos^2 = 1 to a few units of the last place
        const Extended sum = x87::Add(x87::Mul(s, s), x87::Mul(c, c));
        ASSERT_LE(testing::Magnitude(x87::Sub(sum, 1)), 1E-17L) << NumberToText(x);
    }
}

} // namespace
} // namespace scicalc
