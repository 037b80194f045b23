// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bit layout of the x87 status and control words. Both units that run
// the engine's steps, the processor's own and the software one, report their
// flags and take their rounding and precision settings in this layout, so the
// code that reads a step's flags is the same for either.

#include <cstdint>

namespace scicalc::x87 {

// Status word exception bits.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kInexact = 0x0020;
inline constexpr std::uint16_t kExceptionBits = 0x003F;

// Control word fields.
inline constexpr std::uint16_t kAllMasked = 0x003F;
inline constexpr std::uint16_t kPrecisionMask = 0x0300;
inline constexpr std::uint16_t kPrecision64 = 0x0300;
inline constexpr std::uint16_t kRoundingMask = 0x0C00;
inline constexpr std::uint16_t kRoundNearest = 0x0000;
inline constexpr std::uint16_t kRoundDown = 0x0400;
inline constexpr std::uint16_t kRoundUp = 0x0800;
inline constexpr std::uint16_t kRoundTowardZero = 0x0C00;

} // namespace scicalc::x87
