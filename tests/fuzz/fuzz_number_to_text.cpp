// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText on arbitrary ten-byte patterns of every class: never fails,
// keeps the caller's setting and ignores it, writes at most 23 allowed
// characters, "0"/"INF"/"-INF"/"NAN" exactly by the exponent and
// significand, and for normal values a text that reads back to itself.

#include "tests/fuzz/FuzzFinding.h"
#include "tests/support/ConversionChecks.h"
#include "tests/support/Float80.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scicalc::testing;
    // Bytes 0 to 9: the pattern, little-endian, zero-filled when short;
    // byte 10: the caller's setting.
    unsigned char pattern[11] = {};
    std::memcpy(pattern, data, size < sizeof pattern ? size : sizeof pattern);
    CheckOrReport(CheckNumberToText(FromTenBytes(pattern), OtherControl(pattern[10])));
    return 0;
}
