// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the x87's digests of the side-by-side workloads on standard output,
// for units_test_record in a build whose processor has no x87 to run beside
// the software unit.

#include "tests/units/UnitsRecord.h"

#include <cstdio>

namespace scicalc::sides {
unit_sides::Side Get();
}

int main() {
    const unit_sides::Side x87 = scicalc::sides::Get();
    const unit_sides::Record record{unit_sides::KeySequencesDigest(x87),
                                    unit_sides::PatternsDigest(x87), unit_sides::TextsDigest(x87)};
    std::fputs(unit_sides::RecordText(record).c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
