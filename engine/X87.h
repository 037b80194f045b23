#pragma once
// Single x87 operations on 80-bit values, each one instruction in volatile
// inline assembly. The compiler can neither fold, reorder nor merge them, so
// the status flags read after a step belong to that step alone. GCC does not
// honour FENV_ACCESS; this is how the engine keeps its steps honest.

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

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

inline std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

inline std::uint16_t StatusWord() {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw));
    return sw;
}

inline void ClearExceptions() { asm volatile("fnclex"); }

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

inline long double SquareRoot(long double x) {
    long double r;
    asm volatile("fsqrt" : "=t"(r) : "0"(x));
    return r;
}

} // namespace scicalc::x87
