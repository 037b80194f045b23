// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FloatEnv.h"

#include "engine/CheckedStep.h"
#include "engine/FloatUnit.h"

namespace scicalc {

namespace {

// The control word fields that carry meaning: exception masks, precision,
// rounding and the (legacy) infinity bit. Bit 6 is reserved and reads back
// as 1 on current processors whatever was loaded.
constexpr std::uint16_t kControlFields = 0x1F3F;

#if defined(__SSE__)
// MXCSR without its sticky flags: masks, rounding, flush-to-zero, DAZ.
constexpr std::uint32_t kMxcsrControlFields = 0xFFC0;
#endif

} // namespace

void ResetFloatEnvironment() {
    // On the x87 this also empties the register stack, so no intermediate
    // value of an interrupted computation survives.
    x87::Initialise();
    x87::SetControlWord(kHardwareFloatControl);
#if defined(__SSE__)
    x87::SetMxcsr(x87::kDefaultMxcsr);
#endif
}

bool FloatEnvironmentIsDefault() {
    // Pending here means a fault flag left standing: the checked steps clear
    // the flags before they run, so only a fault that escaped leaves one.
    const bool x87Default = (x87::ControlWord() & kControlFields) == kHardwareFloatControl &&
                            (x87::StatusWord() & kFaultFlags) == 0;
#if defined(__SSE__)
    return x87Default &&
           (x87::Mxcsr() & kMxcsrControlFields) == (x87::kDefaultMxcsr & kMxcsrControlFields);
#else
    return x87Default;
#endif
}

} // namespace scicalc
