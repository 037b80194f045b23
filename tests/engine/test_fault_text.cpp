// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FaultText.h"
#include "engine/Faults.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(ErrorBoxText, FullStopFollowsTheCodeOfTheLastCharacter) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Version 2", "Version 2."},            // digit '2' = 50
        {"Done.", "Done."},                     // '.' = 46, not above it
        {"Stop!", "Stop!"},                     // '!' = 33
        {"a,", "a,"},                           // ',' = 44
        {"a-", "a-"},                           // '-' = 45
        {"trailing space ", "trailing space "}, // 32
        {"slash/", "slash/."},                  // '/' = 47, the first code above
        {"", ""},                               // nothing to finish
        {"fin é", "fin é."},                    // beyond ASCII: above 46
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
    }
    // The system's own messages, as the box shows them.
    EXPECT_EQ(ErrorBoxText(EOverflow().Message), std::string(texts::kOverflow) + ".");
    EXPECT_EQ(ErrorBoxText(EInvalidOp().Message), std::string(texts::kInvalidOp) + ".");
    EXPECT_EQ(ErrorBoxText(FormatResString(SInvalidFloat, "E")),
              FormatResString(SInvalidFloat, "E") + ".");
}

} // namespace
} // namespace scicalc
