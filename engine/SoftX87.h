// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The software unit: each basic x87 step the engine uses, done in integer
// arithmetic on the fields of 80-bit values, with the result bits and the
// exception flags the processor gives for the same operands and control
// word. It serves every processor that has no x87, and on x86-64 it can run
// in place of the processor's unit so that the two are checked side by side.
//
// `control` is an x87 control word (engine/X87Words.h); its rounding field
// decides the rounding, and the significand is always rounded to 64 bits.
// The exception masks are not read: every step gives the x87's masked
// response (the indefinite, infinity or the largest finite value on
// overflow, gradual underflow), since the engine runs with every exception
// masked and tests the flags.
// `status` holds the exception bits the step raised (invalid, denormal
// operand, zero divide, overflow, underflow, inexact), as the status word
// shows them after `fnclex` and the one instruction.

#include "engine/ExtendedBits.h"

#include <cstdint>

namespace scicalc::soft {

using Step = StepResult;

struct IntegerStep {
    std::int64_t value;
    std::uint16_t status;
};

Step Add(ExtendedBits a, ExtendedBits b, std::uint16_t control);      // fadd: a + b
Step Subtract(ExtendedBits a, ExtendedBits b, std::uint16_t control); // fsub: a - b
Step Multiply(ExtendedBits a, ExtendedBits b, std::uint16_t control); // fmul: a * b
Step Divide(ExtendedBits a, ExtendedBits b, std::uint16_t control);   // fdiv: a / b
Step SquareRoot(ExtendedBits x, std::uint16_t control);               // fsqrt
Step RoundToWhole(ExtendedBits x, std::uint16_t control);             // frndint
Step Scale(ExtendedBits x, ExtendedBits n, std::uint16_t control);    // fscale: x * 2^trunc(n)
IntegerStep StoreInt64(ExtendedBits x, std::uint16_t control);        // fistp m64

// fldpi, fldln2, fldlg2, fldl2e: the constants rounded under the control
// word's rounding mode, as the processor rounds them.
ExtendedBits LoadPi(std::uint16_t control);
ExtendedBits LoadLn2(std::uint16_t control);
ExtendedBits LoadLog10Of2(std::uint16_t control);
ExtendedBits LoadLog2OfE(std::uint16_t control);

} // namespace scicalc::soft
