// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Faults.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(Faults, FloatingPointKindsCarryTheirFixedMessages) {
    EXPECT_EQ(EInvalidOp().Message, "Opération en virgule flottante incorrecte");
    EXPECT_EQ(EZeroDivide().Message, "Division par zéro en virgule flottante");
    EXPECT_EQ(EOverflow().Message, "Débordement en virgule flottante");
}

TEST(Faults, HierarchyFollowsTheProcessorClassification) {
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EOverflow(), EExternal);
    EXPECT_THROW(throw EInvalidOp(), Exception);
    EXPECT_THROW(throw EConvertError("x"), Exception);
    EXPECT_FALSE((std::is_base_of_v<EExternal, EConvertError>));
}

TEST(StringTable, FormatReplacesTheArgumentByteForByte) {
    EXPECT_EQ(FormatResString(SInvalidFloat, " 5\t"),
              "' 5\t' n'est pas une valeur en virgule flottante correcte");
    EXPECT_EQ(FormatResString(SResNotFound, "390"), "Ressource 390 non trouvée");
    EXPECT_EQ(LoadResString(1), "");
}

} // namespace
} // namespace scicalc
