// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processor's own transcendental instructions, which the engine does not
// compute with: the correctly rounded steps (engine/Transcendental.h) stand
// in their place on either unit. The transcendental tests and the
// differential benchmark set the two side by side, on the processor's
// registers; x86-64 only.

#include "engine/ExtendedBits.h"
#include "engine/Transcendental.h"
#include "engine/X87.h"

#include <bit>

namespace scicalc::x87 {

inline ExtendedBits FieldsOfRegister(long double x) {
    ExtendedBits bits = std::bit_cast<ExtendedBits>(x);
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return bits;
}

inline long double RegisterOfFields(ExtendedBits bits) {
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return std::bit_cast<long double>(bits);
}

// A correctly rounded step on registers, delivered as the instruction beside
// it is: CorrectlyRounded<transcendental::Sine> beside instruction::Sine.
template <transcendental::Result (*step)(ExtendedBits)> Step CorrectlyRounded(long double x) {
    return StepOf(step(FieldsOfRegister(x)));
}

template <transcendental::Result (*step)(ExtendedBits, ExtendedBits)>
Step CorrectlyRounded(long double a, long double b) {
    return StepOf(step(FieldsOfRegister(a), FieldsOfRegister(b)));
}

// Each instruction with its flags as the checked steps report them.
namespace instruction {

// Valid for |x| < 2^63; beyond that the processor leaves x unchanged.
inline Step Sine(long double x) {
    Step s;
    asm volatile("fnclex\n\tfsin\n\tfnstsw %%ax" : "=t"(s.value), "=a"(s.status) : "0"(x));
    return s;
}

inline Step Cosine(long double x) {
    Step s;
    asm volatile("fnclex\n\tfcos\n\tfnstsw %%ax" : "=t"(s.value), "=a"(s.status) : "0"(x));
    return s;
}

// fptan replaces x by its tangent and pushes 1.0; the compiler pops the 1.0.
inline Step Tangent(long double x) {
    Step s;
    long double one;
    asm volatile("fnclex\n\tfptan\n\tfnstsw %%ax"
                 : "=t"(one), "=u"(s.value), "=a"(s.status)
                 : "0"(x));
    (void)one;
    return s;
}

// The angle of the point (x, y): arctan(y / x) in the quadrant of (x, y).
inline Step ArcTangent2(long double y, long double x) {
    Step s;
    asm volatile("fnclex\n\tfpatan\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(x), "u"(y)
                 : "st(1)");
    return s;
}

// y * log2(x), rounded once.
inline Step YLog2X(long double y, long double x) {
    Step s;
    asm volatile("fnclex\n\tfyl2x\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(x), "u"(y)
                 : "st(1)");
    return s;
}

// 2^f - 1 for |f| <= 1.
inline Step TwoToTheMinusOne(long double f) {
    Step s;
    asm volatile("fnclex\n\tf2xm1\n\tfnstsw %%ax" : "=t"(s.value), "=a"(s.status) : "0"(f));
    return s;
}

} // namespace instruction

} // namespace scicalc::x87
