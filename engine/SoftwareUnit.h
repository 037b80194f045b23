// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 unit in software, under the names engine/X87.h gives the
// processor's own: a control word and a status word of its own, and each
// step done by the software unit (engine/SoftX87.h). A step reads the rounding
// from the control word and adds its exception flags to the status word, as
// the instruction would; a checked step clears the flags first and hands its
// own back with the result. There are no traps: the engine runs with every
// exception masked and tests the flags, on either unit.
//
// The significand is always rounded to 64 bits, whatever the precision field
// says; the engine never computes under another precision. The unchecked
// arithmetic, which only the number conversions use, is in
// engine/UncheckedSteps.h.

#include "engine/Extended.h"
#include "engine/SoftX87.h"
#include "engine/SseControl.h"
#include "engine/X87Words.h"

#include <cstdint>

namespace scicalc::x87 {

namespace detail {

// The power-on state, as after fninit: every exception masked, round to
// nearest, 64-bit precision, no flag set.
inline constexpr std::uint16_t kInitialControl = 0x037F;

// Bit 6 of the control word is reserved and reads back as set.
inline constexpr std::uint16_t kReservedControlBit = 0x0040;

// The error summary and busy bits: set while a flag whose exception is
// unmasked stands.
inline constexpr std::uint16_t kErrorSummaryBits = 0x8080;

struct Words {
    std::uint16_t control = kInitialControl;
    std::uint16_t flags = 0;
};

// One per thread, as each thread has its own x87 state.
inline constinit thread_local Words words;

inline std::uint16_t Status() {
    const std::uint16_t unmasked = words.flags & ~words.control & kExceptionBits;
    return static_cast<std::uint16_t>(words.flags | (unmasked != 0 ? kErrorSummaryBits : 0));
}

inline Extended Record(const soft::Step& step) {
    words.flags |= step.status;
    return Extended::FromBits(step.value);
}

} // namespace detail

inline std::uint16_t ControlWord() {
    return detail::words.control | detail::kReservedControlBit;
}

inline void SetControlWord(std::uint16_t cw) {
    detail::words.control = cw;
}

inline std::uint16_t StatusWord() {
    return detail::Status();
}

inline void ClearExceptions() {
    detail::words.flags = 0;
}

// The 80-bit constants, rounded under the mode in force as the processor's.
inline Extended LoadPi() {
    return Extended::FromBits(soft::LoadPi(detail::words.control));
}

inline Extended LoadLn2() {
    return Extended::FromBits(soft::LoadLn2(detail::words.control));
}

inline Extended LoadLog10Of2() {
    return Extended::FromBits(soft::LoadLog10Of2(detail::words.control));
}

inline Extended LoadLog2OfE() {
    return Extended::FromBits(soft::LoadLog2OfE(detail::words.control));
}

// Back to the power-on state: no flag set, the initial control word.
inline void Initialise() {
    detail::words = detail::Words{};
}

// ---------------------------------------------------------------------------
// Checked steps: the flags cleared, the one step, and its flags with the
// result.

struct Step {
    Extended value;
    std::uint16_t status;
};

namespace detail {

inline Step Checked(const soft::Step& step) {
    words.flags = step.status;
    return Step{Extended::FromBits(step.value), Status()};
}

} // namespace detail

inline Step CheckedAdd(Extended a, Extended b) {
    return detail::Checked(soft::Add(a.Bits(), b.Bits(), detail::words.control));
}

inline Step CheckedSub(Extended a, Extended b) {
    return detail::Checked(soft::Subtract(a.Bits(), b.Bits(), detail::words.control));
}

inline Step CheckedMul(Extended a, Extended b) {
    return detail::Checked(soft::Multiply(a.Bits(), b.Bits(), detail::words.control));
}

inline Step CheckedDiv(Extended a, Extended b) {
    return detail::Checked(soft::Divide(a.Bits(), b.Bits(), detail::words.control));
}

inline Step CheckedSquareRoot(Extended x) {
    return detail::Checked(soft::SquareRoot(x.Bits(), detail::words.control));
}

inline Step CheckedRoundToWhole(Extended x) {
    return detail::Checked(soft::RoundToWhole(x.Bits(), detail::words.control));
}

// Rounds x to a whole number under the control word `during`, then loads
// `after`: the changed rounding covers this one step and nothing else.
inline Step CheckedRoundToWholeUnder(Extended x, std::uint16_t during, std::uint16_t after) {
    const soft::Step step = soft::RoundToWhole(x.Bits(), during);
    detail::words.control = after;
    return detail::Checked(step);
}

// x * 2^trunc(n), exact unless the result leaves the normal range.
inline Step CheckedScale(Extended x, Extended n) {
    return detail::Checked(soft::Scale(x.Bits(), n.Bits(), detail::words.control));
}

// A transcendental step's result (engine/Transcendental.h, reached through
// engine/CheckedStep.h) handed over as a step of this unit: its flags stand
// in the status word as the unit's own steps leave theirs.
inline Step StepOf(const StepResult& r) {
    return detail::Checked(r);
}

struct IntegerStep {
    std::int64_t value;
    std::uint16_t status;
};

// Rounds under the mode in force to a signed 64-bit integer; a value out of
// range gives the integer indefinite and sets the invalid flag.
inline IntegerStep CheckedStoreInt64(Extended x) {
    const soft::IntegerStep step = soft::StoreInt64(x.Bits(), detail::words.control);
    detail::words.flags = step.status;
    return IntegerStep{step.value, detail::Status()};
}

// The environment in the layout fnstenv stores: control word in Words[0],
// status word in Words[2], tag word in Words[4] (every register empty, as
// the software unit keeps no register stack). Storing it masks every
// exception, as fnstenv does.
struct Environment {
    std::uint16_t Words[14];
};

inline void StoreEnvironment(Environment& env) {
    env = Environment{};
    env.Words[0] = ControlWord();
    env.Words[2] = StatusWord();
    env.Words[4] = 0xFFFF;
    detail::words.control |= kAllMasked;
}

inline void LoadEnvironment(const Environment& env) {
    detail::words.control = env.Words[0];
    detail::words.flags = env.Words[2] & kExceptionBits;
}

} // namespace scicalc::x87
