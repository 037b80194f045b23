// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' key notation reads what it writes, and the fuzzer's one byte a
// key keeps the meaning its committed corpus was written in.

#include "tests/support/KeyNotation.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace scicalc::testing {
namespace {

int T(KeyTag key) {
    return TagNumber(key);
}

TEST(KeyNotation, WordsAndNumbersNameTheirKeys) {
    using enum KeyTag;
    EXPECT_EQ(KeyTags("2 x^y 1E2 ="), (std::vector<int>{T(Digit2), T(Power), T(Digit1),
                                                        T(ExponentMark), T(Digit2), T(Equals)}));
    EXPECT_EQ(KeyTags("  12,5  +/- sqrt MR #39 "),
              (std::vector<int>{T(Digit1), T(Digit2), T(DecimalSeparator), T(Digit5), T(SignChange),
                                T(SquareRoot), T(MemoryRecall), 39}));
    EXPECT_TRUE(KeyTags("").empty());
    for (const char* unknown : {"sine", "12x", "Mc", "5+3"})
        EXPECT_THROW(KeyTags(unknown), std::invalid_argument) << unknown;
}

TEST(KeyNotation, EverySequenceReadsBackAsWritten) {
    std::vector<int> every;
    for (int tag = 0; tag < kScriptTagCount; ++tag)
        every.push_back(tag);
    EXPECT_EQ(KeyTags(KeyWords(every)), every);
    EXPECT_EQ(KeyWords(KeyTags("1 2 , 5 Exp 3 + 4 =")), "12,5E3 + 4 =");
}

// The corpus under tests/fuzz/corpus/fuzz_press_key is written in these
// letters; a change here would change what every seed means. A key added
// after them takes a letter of its own, and the three Tags that no key
// carries stay just above the keys'.
TEST(KeyNotation, FuzzerBytesKeepTheirKeys) {
    const std::string_view letters = "0123456789+-*/=,pi^Esotrvqln~zRMCA?!IO";
    for (std::size_t tag = 0; tag < letters.size(); ++tag)
        EXPECT_EQ(TagOfByte(letters[tag]), int(tag)) << letters[tag];
    EXPECT_EQ(TagsOfBytes("<>|"), (std::vector<int>{kKeyCount, kKeyCount + 1, kKeyCount + 2}));
    EXPECT_EQ(TagOfByte(0xFF), 0xFF % kScriptTagCount);
    EXPECT_EQ(TagOfByte('a'), 'a' % kScriptTagCount);
}

} // namespace
} // namespace scicalc::testing
