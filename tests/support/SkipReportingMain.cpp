// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the test programs that CTest runs whole, as one test each
// (those that start a real X server). GoogleTest's own main exits 0 when
// every case skipped itself, and CTest would call that a pass; this one
// exits with the code CTest takes for Skipped (SKIP_RETURN_CODE) whenever a
// case was skipped and none failed. A failure still wins: its exit code is
// GoogleTest's own.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return SCICALC_SKIPPED_EXIT_CODE;
    return result;
}
