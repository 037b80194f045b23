// SPDX-License-Identifier: GPL-3.0-or-later
// TextToNumber on arbitrary bytes: a value or the conversion fault with its
// exact message, nothing else; the syntax decides acceptance; the caller's
// setting neither changes nor matters; every value it gives round-trips
// through NumberToText.

#include "tests/fuzz/FuzzFinding.h"
#include "tests/support/ConversionChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scicalc::testing;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The caller's setting is picked from the text's length, so the text
    // itself stays free for the fuzzer.
    CheckOrReport(CheckTextToNumber(text, OtherControl(static_cast<unsigned>(size))));
    return 0;
}
