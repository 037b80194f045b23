// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/Primitives.h"
#include "tests/support/WideLiterals.h"

#include <functional>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(FloatEnvironment, ResetLoadsTheDefaultSetting) {
    x87::SetControlWord(x87::kAllMasked | x87::kRoundUp); // something else entirely
    EXPECT_FALSE(FloatEnvironmentIsDefault());
    ResetFloatEnvironment();
    EXPECT_TRUE(FloatEnvironmentIsDefault());
    EXPECT_EQ(x87::ControlWord() & 0x0F3F, kHardwareFloatControl & 0x0F3F);
    EXPECT_EQ(DefaultFloatControl, 0x1332);
    // The hardware word differs only by the three fault masks.
    EXPECT_EQ(kHardwareFloatControl & ~0x000D, DefaultFloatControl);
}

// After every fault kind the catcher resets, and the next computation runs
// exactly as it would have without the fault.
TEST(FloatEnvironment, NextComputationAfterEachFaultKindIsNormal) {
    const std::function<void()> faults[] = {
        [] { Divide(0.0L, 0.0L); },
        [] { Divide(1.0L, 0.0L); },
        [] { Multiply(DecimalValue("1E4000"), DecimalValue("1E4000")); },
        [] { SquareRootOf(-1.0L); },
        [] { ExpOf(11357.0L); },
        [] { RoundToInt64(9223372036854775808.0L); },
        [] { PowerOf(0.0L, -1.0L); },
        [] { PowerOf(10.0L, 5000.0L); },
    };
    ResetFloatEnvironment();
    const Extended third = Divide(1.0L, 3.0L);
    for (const auto& fault : faults) {
        EXPECT_NE(testkit::OutcomeOf(fault).kind, "none");
        ResetFloatEnvironment();
        EXPECT_TRUE(FloatEnvironmentIsDefault());
        EXPECT_EQ(Divide(1.0L, 3.0L), third);
        EXPECT_EQ(Add(0.5L, 0.25L), 0.75L);
        EXPECT_TRUE(FloatEnvironmentIsDefault()) << "a computation that succeeds leaves no fault";
    }
}

TEST(FloatEnvironment, ResetEmptiesTheRegisterStack) {
    ResetFloatEnvironment();
    x87::Environment env;
    x87::StoreEnvironment(env);
    x87::SetControlWord(env.Words[0]); // storing the environment masks everything; undo
    // The tag word: 0xFFFF when all eight registers are empty.
    EXPECT_EQ(env.Words[4], 0xFFFF);
    EXPECT_TRUE(FloatEnvironmentIsDefault());
}

} // namespace
} // namespace scicalc
