#include "engine/FaultText.h"
#include "engine/Faults.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

TEST(ErrorBoxText, FullStopFollowsTheCodeOfTheLastCharacter) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Division par zéro en virgule flottante", "Division par zéro en virgule flottante."},
        {"Version 2", "Version 2."},            // digit '2' = 50
        {"Done.", "Done."},                     // '.' = 46, not above it
        {"Stop!", "Stop!"},                     // '!' = 33
        {"a,", "a,"},                           // ',' = 44
        {"a-", "a-"},                           // '-' = 45
        {"trailing space ", "trailing space "}, // 32
        {"slash/", "slash/."},                  // '/' = 47, the first code above
        {"", ""},                               // nothing to finish
        {"fin é", "fin é."},                    // beyond ASCII: above 46
        {"'E' n'est pas une valeur en virgule flottante correcte",
         "'E' n'est pas une valeur en virgule flottante correcte."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
    }
    EXPECT_EQ(ErrorBoxText(EOverflow().Message), "Débordement en virgule flottante.");
    EXPECT_EQ(ErrorBoxText(EInvalidOp().Message), "Opération en virgule flottante incorrecte.");
}

TEST(TitleFromProgramPath, NameBeforeTheFirstFullStopWithTheRestLowered) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/CALC.EXE", "Calc"},
        {"/home/u/ToolBox.Backup.exe", "Toolbox"},
        {"/home/u/build/ui/scicalc", "scicalc"}, // the first is never raised either
        {"SciCalc", "Scicalc"},                  // no folder at all
        {"/opt/v1.2/MyCalc", "Mycalc"},          // a full stop in a folder does not count
        {"/opt/.hidden", ""},                    // everything from the first "." is dropped
        {"/opt/éCOLE.bin", "école"},             // the first keeps its case, whatever its length
        {"/opt/ÉCOLE", "École"},
        {"/opt/XÀÖØÞŸĀŁŽ", "Xàöøþÿāłž"},
        {"/opt/ΑΒΓΆΏ", "Αβγάώ"},
        {"/opt/КАЛЬКУЛЯТОРЁ", "Калькуляторё"},
        {"/opt/Mixed\xFFZ", "Mixed\xFFz"}, // a stray byte is carried over
        {"/opt/×÷", "×÷"},                 // no lower case: unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleFromProgramPath(c.path), c.title) << c.path;
    }
}

TEST(ApplicationTitle, ComesFromTheRunningProgramFile) {
    // This test program's file is named engine_test_fault_text.
    EXPECT_EQ(ApplicationTitle(), "engine_test_fault_text");
    EXPECT_EQ(&ApplicationTitle(), &ApplicationTitle()); // worked out once
}

} // namespace
} // namespace scicalc
