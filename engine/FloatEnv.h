// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one floating-point setting the calculator computes under.
//
// DefaultFloatControl is the x87 control word the design describes: round to
// nearest, 64-bit significand, invalid operation, division by zero and
// overflow as faults, underflow, denormal and inexact silent. The engine
// realises the three faults by running with every exception masked and
// testing the status flags after each checked step, so a fault becomes a C++
// exception before the step's result is stored anywhere.

#include <cstdint>

namespace scicalc {

inline constexpr std::uint16_t DefaultFloatControl = 0x1332;

// The control word actually loaded into the unit: DefaultFloatControl with
// the three fault masks set, since the faults are detected from flags.
inline constexpr std::uint16_t kHardwareFloatControl = DefaultFloatControl | 0x000D;

// Loads the default setting and clears every pending condition. Called at
// start-up and by the application's catcher after a floating-point fault.
void ResetFloatEnvironment();

// True when the unit runs under the default setting with no condition
// pending.
bool FloatEnvironmentIsDefault();

} // namespace scicalc
