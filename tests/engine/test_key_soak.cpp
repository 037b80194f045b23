// SPDX-License-Identifier: GPL-3.0-or-later
// A million random keys, seeded, with every invariant of CheckedCalculator
// checked after every key: many short sequences from a fresh calculator
// (where most of the special cases live) and a few long ones that wander
// far. Each short sequence is replayed on a fresh calculator, which must
// end the same way.

#include "engine/FloatEnv.h"
#include "tests/support/CheckedCalculator.h"
#include "tests/support/KeyNotation.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace scicalc::testing {
namespace {

constexpr int kShards = 4;
constexpr int kKeysPerShard = 250'000; // a million keys in all

class KeySoak : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetFloatEnvironment(); }

    // Digits half of the time, so that numbers of every length get typed;
    // otherwise any Tag, the three without a key included.
    int RandomTag() {
        return random() % 2 == 0 ? static_cast<int>(random() % 10)
                                 : static_cast<int>(random() % kScriptTagCount);
    }

    std::mt19937_64 random{0xCA1Cull + static_cast<unsigned>(GetParam())};
};

TEST_P(KeySoak, ShortSequencesKeepTheInvariantsAndRepeat) {
    int pressed = 0;
    while (pressed < kKeysPerShard * 3 / 4) {
        std::vector<int> tags(1 + random() % 40);
        for (int& tag : tags) {
            tag = RandomTag();
        }
        pressed += static_cast<int>(tags.size());
        CheckedCalculator run;
        ASSERT_EQ(run.PressAll(tags), "") << "keys " << KeyWords(tags);
        std::vector<int> replay = WithoutRandomKey(tags);
        if (replay.size() == tags.size()) {
            CheckedCalculator again;
            ASSERT_EQ(again.PressAll(replay), "");
            ASSERT_TRUE(again.SameRunAs(run))
                << "keys " << KeyWords(tags) << " end differently: " << Describe(again.State())
                << " against " << Describe(run.State());
        }
    }
}

TEST_P(KeySoak, LongSequencesKeepTheInvariants) {
    CheckedCalculator run;
    std::vector<int> recent; // the keys since the last all clear, for the report
    for (int i = 0; i < kKeysPerShard / 4; ++i) {
        int tag = RandomTag();
        recent.push_back(tag);
        ASSERT_EQ(run.Press(tag), "") << "keys since the last all clear " << KeyWords(recent);
        if (tag == TagNumber(KeyTag::AllClear)) {
            recent.clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, KeySoak, ::testing::Range(0, kShards));

} // namespace
} // namespace scicalc::testing
