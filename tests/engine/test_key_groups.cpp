// SPDX-License-Identifier: GPL-3.0-or-later
// Every key reaches an action of its group. PressKey calls the action that
// its group's table gives the key; a key that no row names does nothing,
// and one named twice takes the later row's action. So every key is named
// by exactly one row, and from one of a few start states every key changes
// something, shows a message or raises a fault.

#include "tests/engine/KeySequence.h"

#include <gtest/gtest.h>

namespace scicalc::testing {
namespace {

// Between them, a state from which each key has something to change: an
// entry to edit or compute on, one with a comma (int, round), a pending
// operation (=), a memory to clear.
constexpr const char* kStarts[] = {"", "3", "2,5", "2 + 3", "7 M+"};

TEST(KeyGroups, EveryKeyIsNamedByOneRow) {
    for (int tag = 0; tag < kKeyCount; ++tag) {
        EXPECT_EQ(Calculator::FactsOf(static_cast<KeyTag>(tag)).Actions, 1)
            << "key " << KeyWords({tag});
    }
}

TEST(KeyGroups, EveryKeyChangesTheStateFromSomeStart) {
    for (int tag = 0; tag < kKeyCount; ++tag) {
        SCOPED_TRACE("key " + KeyWords({tag}));
        bool changed = false;
        for (const char* start : kStarts) {
            KeyPad pad;
            ASSERT_EQ(pad.Press(start), Fault::None) << "start " << start;
            const CalcState before = pad.S();
            const std::size_t messagesBefore = pad.Messages.size();
            const bool faulted = pad.Press(KeyWords({tag})) != Fault::None;
            changed =
                changed || faulted || !(pad.S() == before) || pad.Messages.size() != messagesBefore;
        }
        EXPECT_TRUE(changed) << "the key did nothing from any start state";
    }
}

} // namespace
} // namespace scicalc::testing
