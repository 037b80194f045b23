// SPDX-License-Identifier: GPL-3.0-or-later
// Sine, cosine and tangent of the 80-bit argument itself, from the smallest
// to the largest: every result is the nearest 80-bit value to the true
// function. The expected values come from tools/trig_reference.py, an
// independent computation in exact rational arithmetic.

#include "Bits.h"
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"
#include "engine/Primitives.h"
#include "engine/UncheckedSteps.h"
#include "tests/support/Float80.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/WideLiterals.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

using testkit::BitsOf;

struct Reference {
    Extended x, sine, cosine, tangent;
};

// clang-format off
constexpr Reference kReferences[] = {
    // the values nearest pi and pi/2, just above them
    {BinaryValue(0xC90FDAA22168C235, -62), -BinaryValue(0xECE675D1FC8F8CBB, -128), -0x8000000000000000p-63L, BinaryValue(0xECE675D1FC8F8CBB, -128)},
    {BinaryValue(0xC90FDAA22168C235, -63), 0x8000000000000000p-63L, -BinaryValue(0xECE675D1FC8F8CBB, -129), -BinaryValue(0x8A51E04DAABDA35F, 2)},
    // ordinary arguments whose results lie close to a halfway point
    {BinaryValue(0x920345BA4C6D344E, -64), BinaryValue(0x8A39521DF1F8F1C0, -64), BinaryValue(0xD77A004ADFE67FA4, -64), BinaryValue(0xA438089A91D7DA79, -64)},
    {BinaryValue(0xA0917A674B50855C, -62), BinaryValue(0x9761BC2286D81680, -64), -BinaryValue(0xCE71EEA0B3133099, -64), -BinaryValue(0xBBB828D78CD23AAA, -64)},
    {BinaryValue(0xA71DEBFB4517F06C, -62), BinaryValue(0x8180C2B63CAEA0E1, -64), -BinaryValue(0xDCD3F41566B25745, -64), -BinaryValue(0x96211E9286C8D457, -64)},
    // 2^63, where the processor's own instructions stop, and the last below 2^64
    {0x1p63L, BinaryValue(0xFFFB6FEA16E2A218, -64), BinaryValue(0xC1551BAD9E19F383, -70), BinaryValue(0xA97A873ABCA0E600, -57)},
    {BinaryValue(0xFFFFFFFFFFFFFFFF, 0), BinaryValue(0xDA9EE3FEC64A4815, -64), -BinaryValue(0x8532032ECA847E58, -64), -BinaryValue(0xD217DEBEF20B9D96, -63)},
    {-0x1p100L, BinaryValue(0xDF476CBD60FAC5F5, -64), BinaryValue(0xFA759FFB371B6697, -65), BinaryValue(0xE437DFD4676618F8, -63)},
    // arguments within about 1E-19 of a multiple of pi/2, where the
    // reduction must keep its precision through the cancellation
    {BinaryValue(0x92EBC57F85963E64, 0), -BinaryValue(0xE07FC7FD31B3447A, -128), 0x8000000000000000p-63L, -BinaryValue(0xE07FC7FD31B3447A, -128)},
    {-BinaryValue(0xB0AC293B72884E68, 1000), BinaryValue(0xB275E8112C35FFFD, -127), -0x8000000000000000p-63L, -BinaryValue(0xB275E8112C35FFFD, -127)},
    {BinaryValue(0x827CF492C47E3D97, 16320), 0x8000000000000000p-63L, -BinaryValue(0x99619C116BC750E4, -124), -BinaryValue(0xD5A335675B362563, -3)},
    // the largest finite value, and one far inside the exponent range
    {BinaryValue(0xFFFFFFFFFFFFFFFF, 16320), BinaryValue(0xFDFD9D4B6D0E5F7C, -64), -BinaryValue(0x800BBD0061D4F543, -66), -BinaryValue(0xFDE654994CE86FDB, -61)},
    {-BinaryValue(0x91A2B3C4D5E6F781, 12937), BinaryValue(0xF5F4C9838D48AB28, -64), -BinaryValue(0x8E01F995876849F9, -65), -BinaryValue(0xDDB1E86CC51D7D58, -62)},
    // 1E22 (exact), 1E20 (exact)
    {0x1.0f0cf064dd592p73L, -BinaryValue(0xDA29D5BB5F9CB87D, -64), BinaryValue(0x85F167780E479C9A, -64), -BinaryValue(0xD07BCE0DB592BBA5, -63)},
    {0x1.5af1d78b58c4p66L, -BinaryValue(0xA52F302FEB22839E, -64), BinaryValue(0xC393907E3069EB22, -64), -BinaryValue(0xD837DDF4CA9C9DAE, -64)},
};
// clang-format on

TEST(Trigonometry, NearestValueToTheTrueFunction) {
    ResetFloatEnvironment();
    for (const auto& r : kReferences) {
        SCOPED_TRACE(NumberToText(r.x));
        EXPECT_EQ(BitsOf(SineOf(r.x)), BitsOf(r.sine));
        EXPECT_EQ(BitsOf(CosineOf(r.x)), BitsOf(r.cosine));
        EXPECT_EQ(BitsOf(TangentOf(r.x)), BitsOf(r.tangent));
    }
}

TEST(Trigonometry, DisplayedDigitsOfLargeArguments) {
    EXPECT_EQ(1E22L, 0x1.0f0cf064dd592p73L);
    EXPECT_EQ(NumberToText(SineOf(1E22L)), testing::ShownAs("-0,8522008497671888017727059"));
    EXPECT_EQ(NumberToText(SineOf(-1E22L)), testing::ShownAs("0,8522008497671888017727059"));
    EXPECT_EQ(NumberToText(CosineOf(-1E22L)), NumberToText(CosineOf(1E22L)));
    EXPECT_EQ(NumberToText(SineOf(Pi())), testing::probe::SineOfHalfATurn());
}

TEST(Trigonometry, LargeArgumentResultsStayInRange) {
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
