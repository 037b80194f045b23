// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unchecked steps: one operation of the unit in use (engine/FloatUnit.h)
// under the rounding in force, its flags left standing in the status word
// with whatever stood there before. The number conversions and the powers of
// ten compute so, under ConversionArithmetic, and read the overflow flag once
// at the end; every other computation goes through the checked steps
// (engine/CheckedStep.h), which look at each step's own flags. So these are
// offered here alone, not by the units.

#include "engine/FloatUnit.h"

namespace scicalc::x87 {

#if SCICALC_SOFT_FLOAT_UNIT

inline Extended Add(Extended a, Extended b) {
    return detail::Record(soft::Add(a.Bits(), b.Bits(), detail::words.control));
}

inline Extended Sub(Extended a, Extended b) {
    return detail::Record(soft::Subtract(a.Bits(), b.Bits(), detail::words.control));
}

inline Extended Mul(Extended a, Extended b) {
    return detail::Record(soft::Multiply(a.Bits(), b.Bits(), detail::words.control));
}

inline Extended Div(Extended a, Extended b) {
    return detail::Record(soft::Divide(a.Bits(), b.Bits(), detail::words.control));
}

// Rounds to a whole number under the rounding mode in force.
inline Extended RoundToWhole(Extended x) {
    return detail::Record(soft::RoundToWhole(x.Bits(), detail::words.control));
}

#else

// Each one instruction in volatile inline assembly, which the compiler can
// neither fold, reorder nor merge.

inline long double Add(long double a, long double b) {
    long double r;
    asm volatile("fadd %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

inline long double Sub(long double a, long double b) {
    long double r;
    asm volatile("fsub %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

inline long double Mul(long double a, long double b) {
    long double r;
    asm volatile("fmul %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

inline long double Div(long double a, long double b) {
    long double r;
    asm volatile("fdiv %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

// Rounds to a whole number under the rounding mode in force.
inline long double RoundToWhole(long double x) {
    long double r;
    asm volatile("frndint" : "=t"(r) : "0"(x));
    return r;
}

#endif

} // namespace scicalc::x87
