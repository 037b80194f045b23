// SPDX-License-Identifier: GPL-3.0-or-later
// fldpi, fldln2, fldlg2 and fldl2e. The processor holds each constant to more
// than 64 bits and rounds it under the rounding control; for all four the bits
// beyond the 64th lie above a half, so rounding to nearest and rounding up
// give the next significand up, and rounding down or toward zero the one cut
// off here. No flag is raised.

#include "engine/SoftX87.h"
#include "engine/SoftX87Core.h"

namespace scicalc::soft {

namespace {

using namespace core;

ExtendedBits Constant(std::uint16_t exponent, std::uint64_t truncated, std::uint16_t control) {
    const unsigned rounding = RoundingOf(control);
    const bool up = rounding == 0 || rounding == 2;
    return PackFields(false, exponent, truncated + (up ? 1 : 0));
}

} // namespace

ExtendedBits LoadPi(std::uint16_t control) {
    return Constant(0x4000, 0xC90FDAA22168C234ull, control);
}

ExtendedBits LoadLn2(std::uint16_t control) {
    return Constant(0x3FFE, 0xB17217F7D1CF79ABull, control);
}

ExtendedBits LoadLog10Of2(std::uint16_t control) {
    return Constant(0x3FFD, 0x9A209A84FBCFF798ull, control);
}

ExtendedBits LoadLog2OfE(std::uint16_t control) {
    return Constant(0x3FFF, 0xB8AA3B295C17F0BBull, control);
}

} // namespace scicalc::soft
