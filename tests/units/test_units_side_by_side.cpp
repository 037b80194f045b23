// SPDX-License-Identifier: GPL-3.0-or-later
// The processor's x87 and the software unit in one process, each with its
// own copy of the engine: the same key sequences, values and texts through
// both, and everything they give compared, down to the bits of every value
// the calculator holds and the flags a conversion leaves. The suites of each
// build check the digits against fixed expectations; this checks that
// nothing visible or stored ever differs between the units.

#include "tests/units/UnitSide.h"
#include "tests/units/Workloads.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace scicalc::sides {
unit_sides::Side Get();
}
namespace scicalc_soft::sides {
unit_sides::Side Get();
}

namespace {

const unit_sides::Side kX87 = scicalc::sides::Get();
const unit_sides::Side kSoft = scicalc_soft::sides::Get();

std::string Describe(const unit_sides::Fields& f) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", f.signExponent,
                  static_cast<unsigned long long>(f.significand));
    return text;
}

std::string Describe(const unit_sides::KeyResult& r) {
    return "\"" + r.display + "\" " + r.fault + " op1 " + Describe(r.operand1) + " op2 " +
           Describe(r.operand2) + " result " + Describe(r.result) + " memory " + Describe(r.memory);
}

TEST(UnitsSideBySide, KeySequencesLeaveTheSameStateAfterEveryKey) {
    std::mt19937_64 random = unit_sides::KeySequenceRandom();
    for (int i = 0; i < unit_sides::kKeySequences; ++i) {
        const std::vector<int> tags = unit_sides::RandomKeys(random);
        const auto x87 = kX87.pressKeys(tags);
        const auto soft = kSoft.pressKeys(tags);
        for (std::size_t k = 0; k < tags.size(); ++k) {
            if (!(x87[k] == soft[k])) {
                std::string keys;
                for (std::size_t j = 0; j <= k; ++j) {
                    keys += std::to_string(tags[j]) + " ";
                }
                FAIL() << "after the keys " << keys << "the x87 gives " << Describe(x87[k])
                       << ", the software unit " << Describe(soft[k]);
            }
        }
    }
}

TEST(UnitsSideBySide, EveryPatternHasTheSameText) {
    std::mt19937_64 random = unit_sides::PatternRandom();
    for (int i = 0; i < unit_sides::kPatterns; ++i) {
        const unit_sides::Fields value = unit_sides::RandomPattern(random, i);
        ASSERT_EQ(kX87.numberToText(value), kSoft.numberToText(value)) << Describe(value);
    }
}

TEST(UnitsSideBySide, EveryTextReadsToTheSameBitsOrFault) {
    std::mt19937_64 random = unit_sides::TextRandom();
    for (int i = 0; i < unit_sides::kTexts; ++i) {
        const std::string text = unit_sides::RandomText(random, i);
        const auto x87 = kX87.textToNumber(text);
        const auto soft = kSoft.textToNumber(text);
        ASSERT_EQ(x87, soft) << "\"" << text << "\": the x87 gives " << Describe(x87.value) << " "
                             << x87.fault << ", the software unit " << Describe(soft.value) << " "
                             << soft.fault;
    }
}

} // namespace
