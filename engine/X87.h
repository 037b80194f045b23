// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single x87 operations on 80-bit values, each one instruction in volatile
// inline assembly. The compiler can neither fold, reorder nor merge them, so
// the status flags read after a step belong to that step alone. GCC does not
// honour FENV_ACCESS; this is how the engine keeps its steps honest. The
// unchecked arithmetic, which only the number conversions use, is in
// engine/UncheckedSteps.h.

#include "engine/ExtendedBits.h"
#include "engine/SseControl.h"
#include "engine/X87Words.h"

#include <bit>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

namespace scicalc::x87 {

inline std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void SetControlWord(std::uint16_t cw) {
    asm volatile("fldcw %0" : : "m"(cw));
}

inline std::uint16_t StatusWord() {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw));
    return sw;
}

inline void ClearExceptions() {
    asm volatile("fnclex");
}

// The processor's own 80-bit constants, rounded under the mode in force.
inline long double LoadPi() {
    long double r;
    asm volatile("fldpi" : "=t"(r));
    return r;
}

inline long double LoadLn2() {
    long double r;
    asm volatile("fldln2" : "=t"(r));
    return r;
}

inline long double LoadLog10Of2() {
    long double r;
    asm volatile("fldlg2" : "=t"(r));
    return r;
}

inline long double LoadLog2OfE() {
    long double r;
    asm volatile("fldl2e" : "=t"(r));
    return r;
}

// Back to the power-on x87 state: empty register stack, no flag set. Every
// register is named as clobbered so the compiler keeps nothing there.
inline void Initialise() {
    asm volatile("fninit"
                 :
                 :
                 : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// ---------------------------------------------------------------------------
// Checked steps. Each is one asm statement: clear the flags, the one
// instruction, read the status word. Keeping the three together means no
// instruction the compiler schedules can slip in between and leave its own
// flags, and the result only leaves the statement together with the status
// that tells whether it may be stored.

struct Step {
    long double value;
    std::uint16_t status;
};

inline Step CheckedAdd(long double a, long double b) {
    Step s;
    asm volatile("fnclex\n\tfadd %%st(1), %%st\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(a), "u"(b));
    return s;
}

inline Step CheckedSub(long double a, long double b) {
    Step s;
    asm volatile("fnclex\n\tfsub %%st(1), %%st\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(a), "u"(b));
    return s;
}

inline Step CheckedMul(long double a, long double b) {
    Step s;
    asm volatile("fnclex\n\tfmul %%st(1), %%st\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(a), "u"(b));
    return s;
}

inline Step CheckedDiv(long double a, long double b) {
    Step s;
    asm volatile("fnclex\n\tfdiv %%st(1), %%st\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(a), "u"(b));
    return s;
}

inline Step CheckedSquareRoot(long double x) {
    Step s;
    asm volatile("fnclex\n\tfsqrt\n\tfnstsw %%ax" : "=t"(s.value), "=a"(s.status) : "0"(x));
    return s;
}

inline Step CheckedRoundToWhole(long double x) {
    Step s;
    asm volatile("fnclex\n\tfrndint\n\tfnstsw %%ax" : "=t"(s.value), "=a"(s.status) : "0"(x));
    return s;
}

// Rounds x to a whole number under the control word `during`, then loads
// `after`: the changed rounding covers this one instruction and nothing else.
inline Step CheckedRoundToWholeUnder(long double x, std::uint16_t during, std::uint16_t after) {
    Step s;
    asm volatile("fnclex\n\tfldcw %3\n\tfrndint\n\tfldcw %4\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(x), "m"(during), "m"(after));
    return s;
}

// x * 2^trunc(n), exact unless the result leaves the normal range.
inline Step CheckedScale(long double x, long double n) {
    Step s;
    asm volatile("fnclex\n\tfscale\n\tfnstsw %%ax"
                 : "=t"(s.value), "=a"(s.status)
                 : "0"(x), "u"(n));
    return s;
}

struct IntegerStep {
    std::int64_t value;
    std::uint16_t status;
};

// Rounds under the mode in force and stores a signed 64-bit integer; a value
// out of range stores the integer indefinite and sets the invalid flag.
inline IntegerStep CheckedStoreInt64(long double x) {
    IntegerStep s;
    asm volatile("fnclex\n\tfistpll %0\n\tfnstsw %%ax"
                 : "=m"(s.value), "=a"(s.status)
                 : "t"(x)
                 : "st");
    return s;
}

// The transcendental steps are not instructions here: they are the same
// correctly rounded code on either unit (engine/Transcendental.h), reached
// through engine/CheckedStep.h. This hands one's result over as a step of
// this unit. The fields are put into the register by bit_cast here rather
// than through the value type's header: this header is the processor's unit
// on long double, also where the software unit's build includes it to
// compare the two.
inline Step StepOf(const StepResult& r) {
    ExtendedBits bits = r.value;
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return {std::bit_cast<long double>(bits), r.status};
}

// The whole x87 environment (control, status and tag words, last
// instruction and operand), as fnstenv stores it. Storing it also masks
// every exception, which is what a caller that saves it wants next.
struct Environment {
    std::uint16_t Words[14];
};

inline void StoreEnvironment(Environment& env) {
    asm volatile("fnstenv %0" : "=m"(env));
}

inline void LoadEnvironment(const Environment& env) {
    asm volatile("fldenv %0" : : "m"(env));
}

} // namespace scicalc::x87
