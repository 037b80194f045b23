#include "FaultCapture.h"
#include "engine/FloatEnv.h"
#include "engine/Primitives.h"
#include "engine/X87.h"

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
        [] { Multiply(1E4000L, 1E4000L); },
        [] { SquareRootOf(-1.0L); },
        [] { ExpOf(11357.0L); },
        [] { RoundToInt64(9223372036854775808.0L); },
        [] { PowerOf(0.0L, -1.0L); },
        [] { PowerOf(10.0L, 5000.0L); },
    };
    ResetFloatEnvironment();
    const long double third = Divide(1.0L, 3.0L);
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
    // fnstenv's tag word: 0xFFFF when all eight registers are empty.
    struct {
        std::uint16_t control, pad0, status, pad1, tag, pad2;
        std::uint32_t rest[4];
    } env;
    asm volatile("fnstenv %0" : "=m"(env));
    asm volatile("fldcw %0" : : "m"(env.control)); // fnstenv masks everything; undo
    EXPECT_EQ(env.tag, 0xFFFF);
}

} // namespace
} // namespace scicalc
