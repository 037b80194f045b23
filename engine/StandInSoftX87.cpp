// A stand-in for the software unit until its integer implementation is in:
// each step is the processor's own instruction under the given control word,
// so the software unit's build can be run and tested end to end meanwhile.
// x86 only; to be deleted when engine/SoftX87.cpp lands.

#if defined(__x86_64__)

#include "engine/SoftX87.h"
#include "engine/X87Words.h"

#include <bit>

namespace scicalc::soft {

namespace {

// Runs arithmetic, square root, rounding, scaling, the integer store and the constant loads on the
// x87 itself. A step that reports flags loads its control word through Use, then clears the flags,
// executes and reads the status word in one asm block, so that no other x87 code can come between
// and leave its flags in the answer. Value and Bits carry operands in and out bit for bit. The
// control word stays loaded afterwards, so a step relies on its own Use, not on an earlier one.
long double Value(ExtendedBits bits) {
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return std::bit_cast<long double>(bits);
}

// The x87 fills ten of the sixteen bytes a long double occupies; clearing the other six makes
// results with the same 80 bits equal byte for byte.
ExtendedBits Bits(long double value) {
    ExtendedBits bits = std::bit_cast<ExtendedBits>(value);
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return bits;
}

// Every exception masked: the flags tell, nothing traps.
void Use(std::uint16_t control) {
    // Only this local copy is masked. The word the caller holds keeps its mask bits, from which
    // SoftwareUnit.h works out the error summary.
    const std::uint16_t cw = control | x87::kAllMasked;
    asm volatile("fldcw %0" : : "m"(cw));
}

} // namespace

// The constraints put a in st(0) and b in st(1). The instruction overwrites st(0) and pops
// nothing, so b needs no clobber.
#define SCICALC_BINARY(name, instruction)                                                          \
    Step name(ExtendedBits a, ExtendedBits b, std::uint16_t control) {                             \
        Use(control);                                                                              \
        long double r;                                                                             \
        std::uint16_t sw;                                                                          \
        asm volatile("fnclex\n\t" instruction " %%st(1), %%st\n\tfnstsw %%ax"                      \
                     : "=t"(r), "=a"(sw)                                                           \
                     : "0"(Value(a)), "u"(Value(b)));                                              \
        return {Bits(r), static_cast<std::uint16_t>(sw & x87::kExceptionBits)};                    \
    }

// The first operand is the destination, which matters where order does: Subtract of 5 and 3 gives
// 2, Divide of 6 and 3 gives 2.
SCICALC_BINARY(Add, "fadd")
SCICALC_BINARY(Subtract, "fsub")
SCICALC_BINARY(Multiply, "fmul")
SCICALC_BINARY(Divide, "fdiv")
#undef SCICALC_BINARY

#define SCICALC_UNARY(name, instruction)                                                           \
    Step name(ExtendedBits x, std::uint16_t control) {                                             \
        Use(control);                                                                              \
        long double r;                                                                             \
        std::uint16_t sw;                                                                          \
        asm volatile("fnclex\n\t" instruction "\n\tfnstsw %%ax"                                    \
                     : "=t"(r), "=a"(sw)                                                           \
                     : "0"(Value(x)));                                                             \
        return {Bits(r), static_cast<std::uint16_t>(sw & x87::kExceptionBits)};                    \
    }

SCICALC_UNARY(SquareRoot, "fsqrt")
SCICALC_UNARY(RoundToWhole, "frndint")
#undef SCICALC_UNARY

Step Scale(ExtendedBits x, ExtendedBits n, std::uint16_t control) {
    Use(control);
    long double r;
    std::uint16_t sw;
    // fscale cuts the count in st(1) toward zero before using it: x = 3 with n = 2.7 gives 3 * 4 =
    // 12, and with n = -1.5 gives 3 / 2 = 1.5.
    asm volatile("fnclex\n\tfscale\n\tfnstsw %%ax"
                 : "=t"(r), "=a"(sw)
                 : "0"(Value(x)), "u"(Value(n)));
    return {Bits(r), static_cast<std::uint16_t>(sw & x87::kExceptionBits)};
}

IntegerStep StoreInt64(ExtendedBits x, std::uint16_t control) {
    Use(control);
    IntegerStep s;
    std::uint16_t sw;
    // fistp pops its operand, and the st clobber tells the compiler so; without it the compiler's
    // picture of the register stack would be one off. The rounding is the control word's: 2.5
    // stores 2 under round to nearest and 3 under round up.
    asm volatile("fnclex\n\tfistpll %0\n\tfnstsw %%ax"
                 : "=m"(s.value), "=a"(sw)
                 : "t"(Value(x))
                 : "st");
    // The mask drops the condition codes and the stack top, which fnstsw stores beside the flags.
    s.status = sw & x87::kExceptionBits;
    return s;
}

// The control word matters here only for its rounding of the constant's last place. No status is
// read, as the return type has no room for one.
#define SCICALC_CONSTANT(name, instruction)                                                        \
    ExtendedBits name(std::uint16_t control) {                                                     \
        Use(control);                                                                              \
        long double r;                                                                             \
        asm volatile(instruction : "=t"(r));                                                       \
        return Bits(r);                                                                            \
    }

SCICALC_CONSTANT(LoadPi, "fldpi")
SCICALC_CONSTANT(LoadLn2, "fldln2")
SCICALC_CONSTANT(LoadLog10Of2, "fldlg2")
SCICALC_CONSTANT(LoadLog2OfE, "fldl2e")
#undef SCICALC_CONSTANT

} // namespace scicalc::soft

#endif
