// SPDX-License-Identifier: GPL-3.0-or-later
// The processor's x87 and the software unit in one process, each with its
// own copy of the engine: the same key sequences, values and texts through
// both, and everything they give compared, down to the bits of every value
// the calculator holds and the flags a conversion leaves. The suites of each
// build check the digits against fixed expectations; this checks that
// nothing visible or stored ever differs between the units.

#include "tests/units/UnitSide.h"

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

// Keys as a user types them, weighted to entry, with every other key (the
// random key aside: it reads a clock) and long runs of one operator.
std::vector<int> RandomKeys(std::mt19937_64& random) {
    static constexpr int kOthers[] = {10, 11, 12, 13, 14, 16, 17, 18, 20, 21, 22, 23,
                                      24, 25, 26, 27, 29, 30, 31, 32, 33, 35, 36, 37};
    std::vector<int> tags(1 + random() % 40);
    for (int& tag : tags) {
        const unsigned pick = random() % 16;
        if (pick < 8) {
            tag = static_cast<int>(random() % 10);
        } else if (pick < 10) {
            tag = pick == 8 ? 15 : 19; // the separator, the exponent mark
        } else if (pick == 10) {
            tag = 28; // sign change
        } else {
            tag = kOthers[random() % std::size(kOthers)];
        }
    }
    return tags;
}

TEST(UnitsSideBySide, KeySequencesLeaveTheSameStateAfterEveryKey) {
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 20000; ++i) {
        const std::vector<int> tags = RandomKeys(random);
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
    std::mt19937_64 random(1221);
    for (int i = 0; i < 300000; ++i) {
        unit_sides::Fields value{static_cast<std::uint16_t>(random()), random()};
        if (i % 2 == 0) { // half of them normal, the class that has digits
            value.signExponent =
                static_cast<std::uint16_t>((value.signExponent & 0x8000) | (1 + random() % 32766));
            value.significand |= std::uint64_t{1} << 63;
        }
        ASSERT_EQ(kX87.numberToText(value), kSoft.numberToText(value)) << Describe(value);
    }
}

TEST(UnitsSideBySide, EveryTextReadsToTheSameBitsOrFault) {
    std::mt19937_64 random(2112);
    const char alphabet[] = "0123456789012345678901234567890123456789,,,EE-- +e";
    for (int i = 0; i < 300000; ++i) {
        std::string text(1 + random() % 30, ' ');
        for (char& c : text) {
            c = alphabet[random() % (sizeof alphabet - 1)];
        }
        if (i % 4 == 0) { // a long exponent: the range's ends and beyond
            text = std::to_string(random() % 1000) + "E" + (random() % 2 ? "-" : "") +
                   std::to_string(4900 + random() % 80);
        }
        const auto x87 = kX87.textToNumber(text);
        const auto soft = kSoft.textToNumber(text);
        ASSERT_EQ(x87, soft) << "\"" << text << "\": the x87 gives " << Describe(x87.value) << " "
                             << x87.fault << ", the software unit " << Describe(soft.value) << " "
                             << soft.fault;
    }
}

} // namespace
