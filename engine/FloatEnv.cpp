#include "engine/FloatEnv.h"

#include "engine/CheckedStep.h"
#include "engine/X87.h"

namespace scicalc {

namespace {

// The control word fields that carry meaning: exception masks, precision,
// rounding and the (legacy) infinity bit. Bit 6 is reserved and reads back
// as 1 on current processors whatever was loaded.
constexpr std::uint16_t kControlFields = 0x1F3F;

// MXCSR without its sticky flags: masks, rounding, flush-to-zero, DAZ.
constexpr std::uint32_t kMxcsrControlFields = 0xFFC0;

} // namespace

void ResetFloatEnvironment() {
    // fninit also empties the register stack, so no intermediate value of
    // an interrupted computation survives.
    x87::Initialise();
    x87::SetControlWord(kHardwareFloatControl);
    x87::SetMxcsr(x87::kDefaultMxcsr);
}

bool FloatEnvironmentIsDefault() {
    // Pending here means a fault flag left standing: the checked steps clear
    // the flags before they run, so only a fault that escaped leaves one.
    return (x87::ControlWord() & kControlFields) == kHardwareFloatControl &&
           (x87::StatusWord() & kFaultFlags) == 0 &&
           (x87::Mxcsr() & kMxcsrControlFields) == (x87::kDefaultMxcsr & kMxcsrControlFields);
}

} // namespace scicalc
