// SPDX-License-Identifier: GPL-3.0-or-later
// The workloads of the side-by-side test through this build's own engine,
// against the x87's digests of the same workloads (UnitsRecord.h): where
// there is no x87 to run beside the software unit, this is how a processor
// shows that it gets the x87's answers bit for bit. The x87's digests are
// read from the file the build was given (SCICALC_X87_RECORD), which
// units_print_record writes on an x86-64 machine; without one the tests
// say they were skipped.

#include "tests/units/UnitsRecord.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace scicalc::sides {
unit_sides::Side Get();
}

namespace {

using unit_sides::Hex;

const unit_sides::Side kUnit = scicalc::sides::Get();

class UnitsRecord : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = SCICALC_X87_RECORD;
        if (path.empty())
            GTEST_SKIP() << "no record of the x87's digests was given: on an x86-64 machine, "
                            "units_print_record > FILE, then configure with "
                            "-DSCICALC_X87_RECORD=FILE";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        const std::optional<unit_sides::Record> read = unit_sides::RecordFromText(text.str());
        ASSERT_TRUE(read) << "no record of the x87's digests in " << path;
        x87 = *read;
    }

    unit_sides::Record x87;
};

TEST_F(UnitsRecord, KeySequencesLeaveTheX87sStates) {
    EXPECT_EQ(Hex(unit_sides::KeySequencesDigest(kUnit)), Hex(x87.keySequences));
}

TEST_F(UnitsRecord, PatternsHaveTheX87sTexts) {
    EXPECT_EQ(Hex(unit_sides::PatternsDigest(kUnit)), Hex(x87.patterns));
}

TEST_F(UnitsRecord, TextsReadToTheX87sBitsFaultsAndFlags) {
    EXPECT_EQ(Hex(unit_sides::TextsDigest(kUnit)), Hex(x87.texts));
}

} // namespace
