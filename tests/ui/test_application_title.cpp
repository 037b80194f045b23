// SPDX-License-Identifier: GPL-3.0-or-later
// The application title: the program file's name before its first ".",
// everything after the first character lowered.

#include "ui/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace scicalc {
namespace {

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
        {"/opt/", ""},
        {"/opt/X", "X"},
        {"/opt/éCOLE.bin", "école"}, // the first keeps its case, whatever its length
        {"/opt/ÉCOLE", "École"},
        {"/opt/XÀÖØÞŸĀŁŽ", "Xàöøþÿāłž"},
        {"/opt/ΑΒΓΆΏ", "Αβγάώ"},
        {"/opt/КАЛЬКУЛЯТОРЁ", "Калькуляторё"},
        {"/opt/ՀԱՇԻՉ", "Հաշիչ"}, // Armenian too: Unicode's rules, not a table of ours
        {"/opt/𐐀𐐀A", "𐐀𐐨a"},     // a first character beyond 16 bits stays whole
        {"/opt/×÷", "×÷"},       // no lower case: unchanged
        {"/opt/Mixed\xFFZ", "Mixed\xEF\xBF\xBDz"}, // a stray byte shows as U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromProgramPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
            << c.path;
}

TEST(ApplicationTitle, ComesFromTheRunningProgramFile) {
    // This test program's file is named ui_test_application_title.
    EXPECT_EQ(ApplicationTitle(), "ui_test_application_title");
    EXPECT_EQ(&ApplicationTitle(), &ApplicationTitle()); // worked out once
}

} // namespace
} // namespace scicalc
