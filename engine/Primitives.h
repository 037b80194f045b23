#pragma once
// Checked arithmetic on 80-bit values. Each operation returns its result or
// throws EInvalidOp, EZeroDivide or EOverflow, raised by the step that met
// the condition and before that step's result is stored.

#include <cstdint>

namespace scicalc {

long double Add(long double x, long double y);
long double Subtract(long double x, long double y);
long double Multiply(long double x, long double y);
long double Divide(long double x, long double y);

// The functions of the argument itself, for every finite x, correctly
// rounded: the reduction modulo pi/2 is exact however large x is.
long double SineOf(long double x);
long double CosineOf(long double x);
long double TangentOf(long double x);
long double ArcSineOf(long double x);
long double ArcCosineOf(long double x);
long double ArcTangentOf(long double x);
long double CommonLogOf(long double x);
long double NaturalLogOf(long double x);
long double ExpOf(long double x);
long double SquareRootOf(long double x);
long double IntegerPartOf(long double x);
std::int64_t RoundToInt64(long double x);
long double PowerOf(long double base, long double exponent);

// The random generator: a linear congruential sequence on RandomSeed.
extern std::uint32_t RandomSeed;
std::uint32_t RandomBelow(std::uint32_t range);
void ReseedRandom();

// The 80-bit value nearest to pi.
long double Pi();

} // namespace scicalc
