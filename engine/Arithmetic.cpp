// The four operations, the square root and pi: each one correctly rounded
// x87 instruction, checked before its result leaves.

#include "engine/CheckedStep.h"
#include "engine/Primitives.h"
#include "engine/X87.h"

namespace scicalc {

long double Add(long double x, long double y) {
    return Deliver(x87::CheckedAdd(x, y));
}

long double Subtract(long double x, long double y) {
    return Deliver(x87::CheckedSub(x, y));
}

long double Multiply(long double x, long double y) {
    return Deliver(x87::CheckedMul(x, y));
}

// 0 / 0 sets the invalid flag, x / 0 the zero-divide flag.
long double Divide(long double x, long double y) {
    return Deliver(x87::CheckedDiv(x, y));
}

// A negative argument is invalid; negative zero gives negative zero.
long double SquareRootOf(long double x) {
    return Deliver(x87::CheckedSquareRoot(x));
}

long double Pi() {
    // The value nearest pi, a little above it (pi = C90FDAA2 2168C234 C4...).
    // Written out rather than loaded with fldpi, which rounds under whatever
    // mode happens to be in force.
    return 0xC.90FDAA22168C235p-2L;
}

} // namespace scicalc
