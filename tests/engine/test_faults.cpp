// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Faults.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(Faults, FloatingPointKindsCarryTheirFixedMessages) {
    EXPECT_EQ(EInvalidOp().Message, texts::kInvalidOp);
    EXPECT_EQ(EZeroDivide().Message, texts::kZeroDivide);
    EXPECT_EQ(EOverflow().Message, texts::kOverflow);
    EXPECT_EQ(LoadResString(SInvalidOp), texts::kInvalidOp);
}

// EXPECT_THROW also accepts a type derived from the one it names, so each line shows a base class
// that a handler may catch by. EConvertError stands outside EExternal: a handler for EExternal
// alone lets a failed conversion pass.
TEST(Faults, HierarchyFollowsTheProcessorClassification) {
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EOverflow(), EExternal);
    EXPECT_THROW(throw EInvalidOp(), Exception);
    EXPECT_THROW(throw EConvertError("x"), Exception);
    EXPECT_FALSE((std::is_base_of_v<EExternal, EConvertError>));
}

TEST(StringTable, FormatReplacesTheArgumentByteForByte) {
    // Each format has its "%s" once; the argument takes its place as it is.
    for (auto [id, format] :
         {std::pair{SInvalidFloat, texts::kInvalidFloat}, {SResNotFound, texts::kResNotFound}}) {
        const std::size_t at = format.find("%s");
        ASSERT_NE(at, std::string_view::npos);
        // The leading space and the tab of the argument must survive untrimmed; at + 2 skips the
        // two characters of the placeholder.
        const std::string expected =
            std::string(format.substr(0, at)) + " 5\t" + std::string(format.substr(at + 2));
        EXPECT_EQ(FormatResString(id, " 5\t"), expected);
    }
    // Identifier 1 yields empty text, not an exception.
    EXPECT_EQ(LoadResString(1), "");
}

} // namespace
} // namespace scicalc
