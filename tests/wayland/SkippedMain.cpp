// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' main: a run whose cases were all skipped (what they need is
// missing here) ends with the code CTest counts as skipped, never as passed.

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    if (result == 0 && tests.skipped_test_count() > 0 && tests.successful_test_count() == 0)
        return 77;
    return result;
}
