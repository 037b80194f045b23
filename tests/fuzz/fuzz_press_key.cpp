// SPDX-License-Identifier: GPL-3.0-or-later
// PressKey on arbitrary sequences of Tags, the keys' and three that no key
// carries (one byte a key, see KeyNotation.h), with every invariant of
// CheckedCalculator checked after every key, and a fresh calculator fed the
// same sequence ending the same way: no state leaks between calculators. The
// random key reads a clock, so a sequence that holds it is compared without
// it.

#include "tests/fuzz/FuzzFinding.h"
#include "tests/support/CheckedCalculator.h"
#include "tests/support/KeyNotation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scicalc::testing;
    std::vector<int> tags = TagsOfBytes({reinterpret_cast<const char*>(data), size});
    const std::string script = KeyWords(tags);

    CheckedCalculator first;
    if (std::string fault = first.PressAll(tags); !fault.empty()) {
        ReportFinding("keys " + script + ": " + fault);
    }

    bool drawsRandom = std::find(tags.begin(), tags.end(),
                                 scicalc::TagNumber(scicalc::KeyTag::Random)) != tags.end();
    std::vector<int> replay = drawsRandom ? WithoutRandomKey(tags) : tags;
    CheckedCalculator second, third;
    CheckOrReport(second.PressAll(replay));
    const CheckedCalculator& reference = drawsRandom ? third : first;
    if (drawsRandom) {
        CheckOrReport(third.PressAll(replay));
    }
    if (!second.SameRunAs(reference)) {
        ReportFinding("keys " + KeyWords(replay) + " end differently on a fresh calculator: " +
                      Describe(second.State()) + " against " + Describe(reference.State()));
    }
    return 0;
}
