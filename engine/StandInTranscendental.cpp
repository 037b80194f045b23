// A stand-in for the transcendental steps until their own implementation is
// in: each is the processor's instruction, under round to nearest with every
// exception masked. x86 only; to be deleted when engine/Transcendental.cpp
// lands.

#if defined(__x86_64__)

#include "engine/Transcendental.h"
#include "engine/X87Words.h"

#include <bit>

namespace scicalc::transcendental {

namespace {

// Computes sines, cosines, tangents, arc tangents, logarithms and powers of two with single x87
// instructions. UseNearest comes first in each step, because the rounding must not depend on the
// control word left by earlier code. The asm block then clears the flags, executes and reads the
// status word, and Of packs the value with its exception flags.
long double Value(ExtendedBits bits) {
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return std::bit_cast<long double>(bits);
}

// Padding is cleared after the cast, since the x87 writes only the ten value bytes; sw is cut down
// to the exception flags.
Result Of(long double value, std::uint16_t sw) {
    ExtendedBits bits = std::bit_cast<ExtendedBits>(value);
    bits.Padding[0] = bits.Padding[1] = bits.Padding[2] = 0;
    return {bits, static_cast<std::uint16_t>(sw & x87::kExceptionBits)};
}

void UseNearest() {
    // The same word as kInitialControl in SoftwareUnit.h. These steps take no control argument, so
    // a caller's rounding mode does not reach them.
    const std::uint16_t cw = 0x037F;
    asm volatile("fldcw %0" : : "m"(cw));
}

} // namespace

#define SCICALC_UNARY(name, instruction)                                                           \
    Result name(ExtendedBits x) {                                                                  \
        UseNearest();                                                                              \
        long double r;                                                                             \
        std::uint16_t sw;                                                                          \
        asm volatile("fnclex\n\t" instruction "\n\tfnstsw %%ax"                                    \
                     : "=t"(r), "=a"(sw)                                                           \
                     : "0"(Value(x)));                                                             \
        return Of(r, sw);                                                                          \
    }

// f2xm1 is defined only for operands from -1 to 1, so TwoToTheMinusOne must be given an x in that
// range: 1 gives 1, and -1 gives -0.5.
SCICALC_UNARY(Sine, "fsin")
SCICALC_UNARY(Cosine, "fcos")
SCICALC_UNARY(TwoToTheMinusOne, "f2xm1")
#undef SCICALC_UNARY

Result Tangent(ExtendedBits x) {
    UseNearest();
    long double r, one;
    std::uint16_t sw;
    // fptan replaces its operand with the tangent and then pushes 1.0, so the result sits in
    // st(1). Naming the 1.0 as an output makes the compiler pop it.
    asm volatile("fnclex\n\tfptan\n\tfnstsw %%ax" : "=t"(one), "=u"(r), "=a"(sw) : "0"(Value(x)));
    (void)one;
    return Of(r, sw);
}

// Both instructions want y in st(1) and x in st(0), write the result over y and pop x, which
// leaves it on top. The st(1) clobber records that pop. For example, YLog2X with y = 3 and x = 8
// gives 3 * 3 = 9.
#define SCICALC_BINARY(name, instruction)                                                          \
    Result name(ExtendedBits y, ExtendedBits x) {                                                  \
        UseNearest();                                                                              \
        long double r;                                                                             \
        std::uint16_t sw;                                                                          \
        asm volatile("fnclex\n\t" instruction "\n\tfnstsw %%ax"                                    \
                     : "=t"(r), "=a"(sw)                                                           \
                     : "0"(Value(x)), "u"(Value(y))                                                \
                     : "st(1)");                                                                   \
        return Of(r, sw);                                                                          \
    }

SCICALC_BINARY(ArcTangent2, "fpatan")
SCICALC_BINARY(YLog2X, "fyl2x")
#undef SCICALC_BINARY

} // namespace scicalc::transcendental

#endif
