// SPDX-License-Identifier: GPL-3.0-or-later
// The software unit's steps on the cases that decide a unit: ties, signed
// zeros, the overflow and underflow responses, denormal and non-canonical
// operands, and the x87's NaN rules, each against the bits and flags the x87
// gives. These need no x87 to run, so they are also the check of the unit on
// processors that have none.

#include "engine/ExtendedBits.h"
#include "engine/SoftX87.h"
#include "engine/X87Words.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace scicalc;

namespace {

// Takes the sign and exponent first, the reverse of the field order in ExtendedBits. The top bit
// of signExponent is the sign and the other 15 bits are the exponent plus 16383. The significand
// includes its integer bit, so for normal numbers the value is significand * 2^(exponent - 16383 -
// 63). For example, B(0x4000, 0xC000000000000000) is 1.5 * 2, or 3.
constexpr ExtendedBits B(std::uint16_t signExponent, std::uint64_t significand) {
    return ExtendedBits{significand, signExponent, {0, 0, 0}};
}

// The four control words differ only in bits 10 and 11, the rounding field. The rest is the same
// in each: 64-bit precision and all exceptions masked, so a step answers with a default result and
// status flags.
constexpr std::uint16_t kNearest = 0x037F;
constexpr std::uint16_t kDown = 0x077F;
constexpr std::uint16_t kUp = 0x0B7F;
constexpr std::uint16_t kTowardZero = 0x0F7F;

// Short names for the status flags, so that a row can list its expected flags as a sum such as OE
// | PE. PE marks a result that had to be rounded.
constexpr std::uint16_t IE = x87::kInvalid;
constexpr std::uint16_t DE = x87::kDenormal;
constexpr std::uint16_t ZE = x87::kZeroDivide;
constexpr std::uint16_t OE = x87::kOverflow;
constexpr std::uint16_t UE = x87::kUnderflow;
constexpr std::uint16_t PE = x87::kInexact;

// The explicit integer bit of the significand. A normal number always has it set, so with no other
// bits it stands for exactly 1.0 times the power of two.
constexpr std::uint64_t kTop = 0x8000000000000000ull;

constexpr ExtendedBits kZero = B(0x0000, 0);
constexpr ExtendedBits kNegativeZero = B(0x8000, 0);
constexpr ExtendedBits kOne = B(0x3FFF, kTop);
constexpr ExtendedBits kMinusOne = B(0xBFFF, kTop);
constexpr ExtendedBits kTwo = B(0x4000, kTop);
constexpr ExtendedBits kThree = B(0x4000, 0xC000000000000000ull);
constexpr ExtendedBits kHalf = B(0x3FFE, kTop);
constexpr ExtendedBits kInfinity = B(0x7FFF, kTop);
constexpr ExtendedBits kMinusInfinity = B(0xFFFF, kTop);
// The highest exponent below the one reserved for infinities and NaNs, with all 64 significand
// bits set. Its last bit is odd, so a tie just above it rounds up and overflows.
constexpr ExtendedBits kLargest = B(0x7FFE, ~0ull);
// 2^-16382. Below this the exponent cannot go lower, and results lose leading bits instead.
constexpr ExtendedBits kSmallestNormal = B(0x0001, kTop);
// An exponent field of 0 is scaled as if it were 1, so the single lowest bit is worth 2^(1 - 16383
// - 63), which is 2^-16445.
constexpr ExtendedBits kSmallestDenormal = B(0x0000, 1);
// The shift clears the integer bit and sets the other 63, which gives the value one step below
// kSmallestNormal.
constexpr ExtendedBits kLargestDenormal = B(0x0000, ~0ull >> 1);
// The integer bit is set although the exponent field is 0. It has the same value as
// kSmallestNormal and is accepted as an operand, but raises the denormal flag, and arithmetic
// results use the normal encoding.
constexpr ExtendedBits kPseudoDenormal = B(0x0000, kTop);
// A nonzero exponent with the integer bit clear. The x87 does not support this encoding and treats
// it as an invalid operand, as it does the next two.
constexpr ExtendedBits kUnnormal = B(0x3FFF, 0x4000000000000000ull);
constexpr ExtendedBits kPseudoInfinity = B(0x7FFF, 0);
constexpr ExtendedBits kPseudoNaN = B(0x7FFF, 0x4000000000000000ull);
// The quiet NaN that the x87 produces itself as its masked answer to an invalid operation that has
// no NaN operand to pass on.
constexpr ExtendedBits kIndefinite = B(0xFFFF, 0xC000000000000000ull);
// Bit 62 set makes a NaN quiet. The low bits 1 and 2 in these constants are payloads that show
// which operand reached the result.
constexpr ExtendedBits kQuiet1 = B(0x7FFF, 0xC000000000000001ull);
constexpr ExtendedBits kQuiet2 = B(0xFFFF, 0xC000000000000002ull);
// Differs from kQuiet1 only in its sign, so the significands tie and the sign has to decide which
// one is returned.
constexpr ExtendedBits kMinusQuiet1 = B(0xFFFF, 0xC000000000000001ull);
// Bit 62 is clear and the payload is not zero, which makes the NaN signalling. Quietening sets bit
// 62 and changes nothing else, so this one turns into kQuiet1.
constexpr ExtendedBits kSignalling1 = B(0x7FFF, 0x8000000000000001ull);
constexpr ExtendedBits kSignalling2 = B(0xFFFF, 0x8000000000000002ull);
constexpr ExtendedBits kMinusSignalling1 = B(0xFFFF, 0x8000000000000001ull);

using Binary = soft::Step (*)(ExtendedBits, ExtendedBits, std::uint16_t);
using Unary = soft::Step (*)(ExtendedBits, std::uint16_t);

struct BinaryCase {
    const char* what;
    // The operation under test as a plain function pointer, so that addition, division and scaling
    // can share one table. For Scale, a is the number and b the exponent.
    Binary step;
    ExtendedBits a, b;
    // Rounding is passed to each step as an argument, so a row depends neither on the processor's
    // own control word nor on the row before it.
    std::uint16_t control;
    ExtendedBits value;
    // The complete set of flags the step must report; 0 means an exact result with nothing to
    // signal.
    std::uint16_t status;
};

struct UnaryCase {
    const char* what;
    Unary step;
    ExtendedBits x;
    std::uint16_t control;
    ExtendedBits value;
    std::uint16_t status;
};

// Compares the encoding field by field. Comparing numbers would not do: a NaN is unequal to
// itself, 0 equals -0, and a pseudo-denormal equals the normal number of the same value.
void ExpectBits(const char* what, const soft::Step& got, ExtendedBits value, std::uint16_t status) {
    EXPECT_EQ(got.value.SignExponent, value.SignExponent) << what;
    EXPECT_EQ(got.value.Significand, value.Significand) << what;
    // The whole status is compared, so a flag too many fails a row just as a missing one does.
    EXPECT_EQ(got.status, status) << what;
}

// Operands are chosen to land exactly on a boundary. One unit in the last place of 1 is 2^-63, so
// adding 2^-64 is a tie and stays at the even 1, while 3 * 2^-64 lies between one and two units
// and goes to the even two. In the tininess rows the product is -(2^-16382) * (1 - 2^-126): to
// nearest, 64 bits carry it to the smallest normal number, so no underflow is reported, but toward
// zero it remains below and is tiny. In the scaling rows 0x807A with exponent field 0xC00D encodes
// -16445.
const BinaryCase kBinaryCases[] = {
    // Rounding at the 64th bit: ties go to even, the directed modes one way.
    {"1 + 2^-64 to nearest", soft::Add, kOne, B(0x3FBF, kTop), kNearest, kOne, PE},
    {"1 + 2^-64 up", soft::Add, kOne, B(0x3FBF, kTop), kUp, B(0x3FFF, kTop | 1), PE},
    {"1 + 3 * 2^-64 to nearest", soft::Add, kOne, B(0x3FC0, 0xC000000000000000ull), kNearest,
     B(0x3FFF, kTop | 2), PE},
    {"1 + just above 2^-64", soft::Add, kOne, B(0x3FBF, kTop | 1), kNearest, B(0x3FFF, kTop | 1),
     PE},
    {"-1 - 2^-64 down", soft::Add, kMinusOne, B(0xBFBF, kTop), kDown, B(0xBFFF, kTop | 1), PE},
    {"1 - 2^-66 toward zero", soft::Subtract, kOne, B(0x3FBD, kTop), kTowardZero, B(0x3FFE, ~0ull),
     PE},
    {"1 + 1", soft::Add, kOne, kOne, kNearest, kTwo, 0},
    // Signed zeros.
    {"1 - 1", soft::Subtract, kOne, kOne, kNearest, kZero, 0},
    {"1 - 1 down", soft::Subtract, kOne, kOne, kDown, kNegativeZero, 0},
    {"-0 + -0", soft::Add, kNegativeZero, kNegativeZero, kNearest, kNegativeZero, 0},
    {"0 + -0", soft::Add, kZero, kNegativeZero, kNearest, kZero, 0},
    {"0 + -0 down", soft::Add, kZero, kNegativeZero, kDown, kNegativeZero, 0},
    {"-0 - 0", soft::Subtract, kNegativeZero, kZero, kNearest, kNegativeZero, 0},
    {"-1 * 0", soft::Multiply, kMinusOne, kZero, kNearest, kNegativeZero, 0},
    {"0 / -1", soft::Divide, kZero, kMinusOne, kNearest, kNegativeZero, 0},
    // Overflow: infinity or the largest finite value by the rounding.
    {"largest + largest", soft::Add, kLargest, kLargest, kNearest, kInfinity, OE | PE},
    {"largest + largest toward zero", soft::Add, kLargest, kLargest, kTowardZero, kLargest,
     OE | PE},
    {"-largest * 2 up", soft::Multiply, B(0xFFFE, ~0ull), kTwo, kUp, B(0xFFFE, ~0ull), OE | PE},
    {"-largest * 2 down", soft::Multiply, B(0xFFFE, ~0ull), kTwo, kDown, kMinusInfinity, OE | PE},
    {"largest + half an ulp rounds up to overflow", soft::Add, kLargest, B(0x7FBE, kTop), kNearest,
     kInfinity, OE | PE},
    {"1 / smallest denormal", soft::Divide, kOne, kSmallestDenormal, kNearest, kInfinity,
     OE | PE | DE},
    // Gradual underflow: underflow only for a tiny inexact result.
    {"smallest normal / 2, exact", soft::Multiply, kSmallestNormal, kHalf, kNearest,
     B(0x0000, 0x4000000000000000ull), 0},
    {"smallest normal - smallest denormal, exact", soft::Subtract, kSmallestNormal,
     kSmallestDenormal, kNearest, kLargestDenormal, DE},
    {"smallest denormal / 2: a tie to even zero", soft::Multiply, kSmallestDenormal, kHalf,
     kNearest, kZero, DE | UE | PE},
    {"smallest denormal * 0.75 to nearest", soft::Multiply, kSmallestDenormal,
     B(0x3FFE, 0xC000000000000000ull), kNearest, kSmallestDenormal, DE | UE | PE},
    {"smallest denormal / 3 up", soft::Divide, kSmallestDenormal, kThree, kUp, kSmallestDenormal,
     DE | UE | PE},
    {"smallest denormal / 3 toward zero", soft::Divide, kSmallestDenormal, kThree, kTowardZero,
     kZero, DE | UE | PE},
    {"smallest normal * 1.5 * 2^-64 to nearest", soft::Multiply, kSmallestNormal,
     B(0x3FBF, 0xC000000000000000ull), kNearest, kSmallestDenormal, UE | PE},
    // Tininess after rounding: just below the smallest normal number, and
    // rounding to 64 bits carries it there.
    {"rounds up to the smallest normal: not tiny", soft::Multiply, B(0x9818, kTop | 1),
     B(0x27E7, 0xFFFFFFFFFFFFFFFEull), kNearest, B(0x8001, kTop), PE},
    {"the same toward zero: tiny", soft::Multiply, B(0x9818, kTop | 1),
     B(0x27E7, 0xFFFFFFFFFFFFFFFEull), kTowardZero, B(0x8000, ~0ull >> 1), UE | PE},
    // Denormal and pseudo-denormal operands.
    {"denormal + denormal", soft::Add, kSmallestDenormal, kSmallestDenormal, kNearest, B(0x0000, 2),
     DE},
    {"pseudo-denormal + pseudo-denormal", soft::Add, kPseudoDenormal, kPseudoDenormal, kNearest,
     B(0x0002, kTop), DE},
    {"pseudo-denormal + 0 comes out normal", soft::Add, kPseudoDenormal, kZero, kNearest,
     kSmallestNormal, DE},
    {"pseudo-denormal * 1", soft::Multiply, kPseudoDenormal, kOne, kNearest, kSmallestNormal, DE},
    {"0 * denormal", soft::Multiply, kZero, kSmallestDenormal, kNearest, kZero, DE},
    {"infinity * denormal", soft::Multiply, kInfinity, kSmallestDenormal, kNearest, kInfinity, DE},
    // Invalid operations and division by zero.
    {"inf - inf", soft::Add, kInfinity, kMinusInfinity, kNearest, kIndefinite, IE},
    {"inf + inf", soft::Add, kInfinity, kInfinity, kNearest, kInfinity, 0},
    {"0 * inf", soft::Multiply, kZero, kInfinity, kNearest, kIndefinite, IE},
    {"0 / 0", soft::Divide, kZero, kNegativeZero, kNearest, kIndefinite, IE},
    {"inf / inf", soft::Divide, kInfinity, kMinusInfinity, kNearest, kIndefinite, IE},
    {"1 / 0", soft::Divide, kOne, kZero, kNearest, kInfinity, ZE},
    {"1 / -0", soft::Divide, kOne, kNegativeZero, kNearest, kMinusInfinity, ZE},
    {"denormal / 0: no denormal flag", soft::Divide, kSmallestDenormal, kZero, kNearest, kInfinity,
     ZE},
    {"inf / 0", soft::Divide, kInfinity, kZero, kNearest, kInfinity, 0},
    {"1 / inf", soft::Divide, kOne, kMinusInfinity, kNearest, kNegativeZero, 0},
    {"1 / 3", soft::Divide, kOne, kThree, kNearest, B(0x3FFD, 0xAAAAAAAAAAAAAAABull), PE},
    {"1 / 3 toward zero", soft::Divide, kOne, kThree, kTowardZero, B(0x3FFD, 0xAAAAAAAAAAAAAAAAull),
     PE},
    {"-2 / 3 down", soft::Divide, B(0xC000, kTop), kThree, kDown, B(0xBFFE, 0xAAAAAAAAAAAAAAABull),
     PE},
    // Unsupported encodings: invalid, before any NaN.
    {"unnormal + 1", soft::Add, kUnnormal, kOne, kNearest, kIndefinite, IE},
    {"pseudo-infinity * 1", soft::Multiply, kPseudoInfinity, kOne, kNearest, kIndefinite, IE},
    {"1 / pseudo-NaN", soft::Divide, kOne, kPseudoNaN, kNearest, kIndefinite, IE},
    {"quiet NaN + unnormal", soft::Add, kQuiet1, kUnnormal, kNearest, kIndefinite, IE},
    {"unnormal + denormal", soft::Add, kUnnormal, kSmallestDenormal, kNearest, kIndefinite, IE},
    // NaNs: a signalling one is quietened with invalid; of two, the larger
    // significand, a quiet NaN before a signalling one, the positive on a tie.
    {"signalling NaN + 1", soft::Add, kSignalling1, kOne, kNearest, kQuiet1, IE},
    {"1 - quiet NaN keeps its sign", soft::Subtract, kOne, kQuiet2, kNearest, kQuiet2, 0},
    {"quiet NaN + denormal: no denormal flag", soft::Add, kQuiet1, kSmallestDenormal, kNearest,
     kQuiet1, 0},
    {"quiet + quiet, larger second", soft::Add, kQuiet1, kQuiet2, kNearest, kQuiet2, 0},
    {"quiet + quiet, larger first", soft::Multiply, kQuiet2, kQuiet1, kNearest, kQuiet2, 0},
    {"signalling + signalling", soft::Add, kSignalling1, kSignalling2, kNearest,
     B(0xFFFF, 0xC000000000000002ull), IE},
    {"signalling with the larger payload + quiet", soft::Divide, kSignalling2, kQuiet1, kNearest,
     kQuiet1, IE},
    {"quiet + signalling", soft::Divide, kQuiet2, kSignalling1, kNearest, kQuiet2, IE},
    {"tie: the positive NaN", soft::Add, kMinusQuiet1, kQuiet1, kNearest, kQuiet1, 0},
    {"tie, other order", soft::Subtract, kQuiet1, kMinusQuiet1, kNearest, kQuiet1, 0},
    {"signalling tie", soft::Multiply, kMinusSignalling1, kSignalling1, kNearest, kQuiet1, IE},
    {"0 / NaN", soft::Divide, kZero, kQuiet1, kNearest, kQuiet1, 0},
    // fscale: x * 2^trunc(n).
    {"1 * 2^3.7", soft::Scale, kOne, B(0x4000, 0xECCCCCCCCCCCCCCDull), kNearest, B(0x4002, kTop),
     0},
    {"3 * 2^-3.7", soft::Scale, kThree, B(0xC000, 0xECCCCCCCCCCCCCCDull), kNearest,
     B(0x3FFD, 0xC000000000000000ull), 0},
    {"1 * 2^0.9", soft::Scale, kOne, B(0x3FFE, 0xE666666666666666ull), kNearest, kOne, 0},
    {"1 * 2^-16445: the smallest denormal, exact", soft::Scale, kOne,
     B(0xC00D, 0x807A000000000000ull), kNearest, kSmallestDenormal, 0},
    {"1 * 2^-16446: a tie to zero", soft::Scale, kOne, B(0xC00D, 0x807C000000000000ull), kNearest,
     kZero, UE | PE},
    {"3 * 2^-16446 up", soft::Scale, kThree, B(0xC00D, 0x807C000000000000ull), kUp, B(0x0000, 2),
     UE | PE},
    {"1 * 2^16384", soft::Scale, kOne, B(0x400D, kTop), kNearest, kInfinity, OE | PE},
    {"1 * 2^16384 toward zero", soft::Scale, kOne, B(0x400D, kTop), kTowardZero, kLargest, OE | PE},
    {"1 * 2^(10^4000)", soft::Scale, kOne, B(0x7000, kTop), kNearest, kInfinity, OE | PE},
    {"1 * 2^-(10^4000)", soft::Scale, kOne, B(0xF000, kTop), kNearest, kZero, UE | PE},
    {"0 * 2^(10^4000)", soft::Scale, kZero, B(0x7000, kTop), kNearest, kZero, 0},
    {"inf * 2^-(10^4000)", soft::Scale, kInfinity, B(0xF000, kTop), kNearest, kInfinity, 0},
    {"-1 * 2^inf", soft::Scale, kMinusOne, kInfinity, kNearest, kMinusInfinity, 0},
    {"1 * 2^-inf", soft::Scale, kOne, kMinusInfinity, kNearest, kZero, 0},
    {"0 * 2^inf", soft::Scale, kZero, kInfinity, kNearest, kIndefinite, IE},
    {"-0 * 2^-inf", soft::Scale, kNegativeZero, kMinusInfinity, kNearest, kNegativeZero, 0},
    {"inf * 2^-inf", soft::Scale, kInfinity, kMinusInfinity, kNearest, kIndefinite, IE},
    {"inf * 2^inf", soft::Scale, kInfinity, kInfinity, kNearest, kInfinity, 0},
    {"1 * 2^denormal", soft::Scale, kOne, kSmallestDenormal, kNearest, kOne, DE},
    {"denormal * 2^0.5", soft::Scale, kSmallestDenormal, kHalf, kNearest, kSmallestDenormal, DE},
    {"pseudo-denormal * 2^1", soft::Scale, kPseudoDenormal, kOne, kNearest, B(0x0002, kTop), DE},
    {"1 * 2^unnormal", soft::Scale, kOne, kUnnormal, kNearest, kIndefinite, IE},
    {"NaN * 2^NaN: the positive on a tie", soft::Scale, kMinusQuiet1, kQuiet1, kNearest, kQuiet1,
     0},
    {"1 * 2^signalling NaN", soft::Scale, kOne, kSignalling1, kNearest, kQuiet1, IE},
};

TEST(SoftX87, BinarySteps) {
    // Each step gets all its input as arguments and returns its flags with the value, so nothing
    // is reset between rows and their order does not matter.
    for (const auto& c : kBinaryCases) {
        ExpectBits(c.what, c.step(c.a, c.b, c.control), c.value, c.status);
    }
}

// The root of the largest value lies barely under the midpoint between 2^8192 and the number
// before it, so it must round down; a root computed with too few extra bits could take it for a
// tie. For RoundToWhole, 2.5 and 3.5 show ties going to even, and 2^63 - 0.5 ties upward into the
// next exponent. A negative operand is refused by the square root before its denormal flag is
// considered, with -0 as the exception that passes through.
const UnaryCase kUnaryCases[] = {
    {"sqrt 2", soft::SquareRoot, kTwo, kNearest, B(0x3FFF, 0xB504F333F9DE6484ull), PE},
    {"sqrt 2 up", soft::SquareRoot, kTwo, kUp, B(0x3FFF, 0xB504F333F9DE6485ull), PE},
    {"sqrt 4", soft::SquareRoot, B(0x4001, kTop), kNearest, kTwo, 0},
    {"sqrt largest", soft::SquareRoot, kLargest, kNearest, B(0x5FFE, ~0ull), PE},
    {"sqrt -0", soft::SquareRoot, kNegativeZero, kNearest, kNegativeZero, 0},
    {"sqrt -1", soft::SquareRoot, kMinusOne, kNearest, kIndefinite, IE},
    {"sqrt -denormal: no denormal flag", soft::SquareRoot, B(0x8000, 1), kNearest, kIndefinite, IE},
    {"sqrt -inf", soft::SquareRoot, kMinusInfinity, kNearest, kIndefinite, IE},
    {"sqrt inf", soft::SquareRoot, kInfinity, kNearest, kInfinity, 0},
    {"sqrt pseudo-denormal", soft::SquareRoot, kPseudoDenormal, kNearest, B(0x2000, kTop), DE},
    {"sqrt unnormal", soft::SquareRoot, kUnnormal, kNearest, kIndefinite, IE},
    {"sqrt signalling NaN", soft::SquareRoot, kSignalling2, kNearest,
     B(0xFFFF, 0xC000000000000002ull), IE},
    {"round 2.5", soft::RoundToWhole, B(0x4000, 0xA000000000000000ull), kNearest, kTwo, PE},
    {"round 3.5", soft::RoundToWhole, B(0x4000, 0xE000000000000000ull), kNearest, B(0x4001, kTop),
     PE},
    {"round -2.5", soft::RoundToWhole, B(0xC000, 0xA000000000000000ull), kNearest, B(0xC000, kTop),
     PE},
    {"round 0.5", soft::RoundToWhole, kHalf, kNearest, kZero, PE},
    {"round -0.5 keeps the sign", soft::RoundToWhole, B(0xBFFE, kTop), kNearest, kNegativeZero, PE},
    {"round -2.7 toward zero", soft::RoundToWhole, B(0xC000, 0xACCCCCCCCCCCCCCDull), kTowardZero,
     B(0xC000, kTop), PE},
    {"round -2.3 down", soft::RoundToWhole, B(0xC000, 0x9333333333333333ull), kDown,
     B(0xC000, 0xC000000000000000ull), PE},
    {"round 2.3 up", soft::RoundToWhole, B(0x4000, 0x9333333333333333ull), kUp, kThree, PE},
    {"round 3", soft::RoundToWhole, kThree, kNearest, kThree, 0},
    {"round 2^63 + 1", soft::RoundToWhole, B(0x403E, kTop | 1), kNearest, B(0x403E, kTop | 1), 0},
    {"round 2^63 - 0.5", soft::RoundToWhole, B(0x403D, ~0ull), kNearest, B(0x403E, kTop), PE},
    {"round denormal", soft::RoundToWhole, kSmallestDenormal, kNearest, kZero, DE | PE},
    {"round denormal up", soft::RoundToWhole, kSmallestDenormal, kUp, kOne, DE | PE},
    {"round -0", soft::RoundToWhole, kNegativeZero, kNearest, kNegativeZero, 0},
    {"round -inf", soft::RoundToWhole, kMinusInfinity, kNearest, kMinusInfinity, 0},
    {"round signalling NaN", soft::RoundToWhole, kSignalling1, kNearest, kQuiet1, IE},
    {"round pseudo-infinity", soft::RoundToWhole, kPseudoInfinity, kNearest, kIndefinite, IE},
};

TEST(SoftX87, UnarySteps) {
    for (const auto& c : kUnaryCases) {
        ExpectBits(c.what, c.step(c.x, c.control), c.value, c.status);
    }
}

TEST(SoftX87, StoreInt64) {
    // The x87 stores this pattern when a value does not fit. It is also the correct result for
    // -2^63, so the value alone cannot show a failure; only the invalid flag can.
    constexpr std::int64_t kIndefiniteInteger = INT64_MIN;
    struct Case {
        const char* what;
        ExtendedBits x;
        std::uint16_t control;
        std::int64_t value;
        std::uint16_t status;
    };
    // The range is judged after rounding. 2^63 - 0.5 is invalid to nearest, where it becomes 2^63,
    // yet toward zero it fits as 2^63 - 1 and is merely inexact. The negative side reaches one
    // further, so -(2^63 - 0.5) may round to -2^63. Invalid rows report IE alone, without PE,
    // although the value also had a fraction. A denormal reports only PE here, while RoundToWhole
    // gives DE | PE for the same operand.
    const Case cases[] = {
        {"2.5", B(0x4000, 0xA000000000000000ull), kNearest, 2, PE},
        {"-2.5", B(0xC000, 0xA000000000000000ull), kNearest, -2, PE},
        {"1.5", B(0x3FFF, 0xC000000000000000ull), kNearest, 2, PE},
        {"-1.5 toward zero", B(0xBFFF, 0xC000000000000000ull), kTowardZero, -1, PE},
        {"-1.5 down", B(0xBFFF, 0xC000000000000000ull), kDown, -2, PE},
        {"2^63 - 1", B(0x403D, ~0ull << 1), kNearest, INT64_MAX, 0},
        {"2^63", B(0x403E, kTop), kNearest, kIndefiniteInteger, IE},
        {"-2^63", B(0xC03E, kTop), kNearest, INT64_MIN, 0},
        {"-2^63 - 1", B(0xC03E, kTop | 1), kNearest, kIndefiniteInteger, IE},
        {"2^63 - 0.5 rounds out of range", B(0x403D, ~0ull), kNearest, kIndefiniteInteger, IE},
        {"2^63 - 0.5 toward zero", B(0x403D, ~0ull), kTowardZero, INT64_MAX, PE},
        {"-(2^63 - 0.5) rounds to -2^63", B(0xC03D, ~0ull), kNearest, INT64_MIN, PE},
        {"-(2^63 - 0.5) up", B(0xC03D, ~0ull), kUp, INT64_MIN + 1, PE},
        {"1e4000", B(0x7000, kTop), kNearest, kIndefiniteInteger, IE},
        {"denormal: no denormal flag", kSmallestDenormal, kNearest, 0, PE},
        {"denormal up", kSmallestDenormal, kUp, 1, PE},
        {"-denormal down", B(0x8000, 1), kDown, -1, PE},
        {"-0", kNegativeZero, kNearest, 0, 0},
        {"infinity", kInfinity, kNearest, kIndefiniteInteger, IE},
        {"quiet NaN", kQuiet1, kNearest, kIndefiniteInteger, IE},
        {"unnormal", kUnnormal, kNearest, kIndefiniteInteger, IE},
    };
    for (const auto& c : cases) {
        // The result is an integer with its flags, a different type from the other steps, which is
        // why this test has its own table and does not use ExpectBits.
        const soft::IntegerStep s = soft::StoreInt64(c.x, c.control);
        EXPECT_EQ(s.value, c.value) << c.what;
        EXPECT_EQ(s.status, c.status) << c.what;
    }
}

TEST(SoftX87, ConstantsUnderEachRounding) {
    struct Case {
        ExtendedBits (*load)(std::uint16_t);
        // Two values cover four modes. The constants are positive, so down and toward zero agree,
        // and each of the four happens to lie nearer to its upper neighbour, so nearest and up
        // agree as well.
        ExtendedBits nearestAndUp, downAndTowardZero;
    };
    // The two columns are adjacent 64-bit significands with the true constant between them. For pi
    // they end in 235 and 234, one unit in the last place apart.
    const Case cases[] = {
        {soft::LoadPi, B(0x4000, 0xC90FDAA22168C235ull), B(0x4000, 0xC90FDAA22168C234ull)},
        {soft::LoadLn2, B(0x3FFE, 0xB17217F7D1CF79ACull), B(0x3FFE, 0xB17217F7D1CF79ABull)},
        {soft::LoadLog10Of2, B(0x3FFD, 0x9A209A84FBCFF799ull), B(0x3FFD, 0x9A209A84FBCFF798ull)},
        {soft::LoadLog2OfE, B(0x3FFF, 0xB8AA3B295C17F0BCull), B(0x3FFF, 0xB8AA3B295C17F0BBull)},
    };
    for (const auto& c : cases) {
        for (std::uint16_t control : {kNearest, kUp, kDown, kTowardZero}) {
            // Selects the column by rounding mode. A constant whose nearest value was the lower
            // neighbour would not fit this grouping and would need a column of its own for
            // nearest.
            const ExtendedBits want =
                (control == kNearest || control == kUp) ? c.nearestAndUp : c.downAndTowardZero;
            const ExtendedBits got = c.load(control);
            // The label prints the control word in decimal: 895 is nearest, 1919 down, 2943 up and
            // 3967 toward zero.
            EXPECT_EQ(got.SignExponent, want.SignExponent) << control;
            EXPECT_EQ(got.Significand, want.Significand) << control;
        }
    }
}

} // namespace
