// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one unit's copy of the engine makes of keys and texts, in plain types
// that mean the same on either side: UnitSide.cpp is compiled once against
// each copy, and the side-by-side test compares what the two report.

#include <cstdint>
#include <string>
#include <vector>

namespace unit_sides {

struct Fields {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    bool operator==(const Fields&) const = default;
};

// The whole calculator state after one key, and the fault it raised.
struct KeyResult {
    std::string fault; // "" or the fault's kind and message
    std::string display;
    Fields operand1, operand2, result, memory;
    int pendingOp = 0;
    bool awaitingOperand = false, entryStarted = false, powerPending = false;
    bool indicatorShown = false, memoryShown = false;
    std::string indicatorCaption;
    bool operator==(const KeyResult&) const = default;
};

struct ReadResult {
    std::string fault;
    Fields value;
    std::uint16_t statusAfter = 0; // the status word's exception bits afterwards
    bool operator==(const ReadResult&) const = default;
};

struct Side {
    // Presses the keys on a fresh calculator, a fault handled as the
    // application's catcher handles it.
    std::vector<KeyResult> (*pressKeys)(const std::vector<int>& tags);
    std::string (*numberToText)(Fields value);
    ReadResult (*textToNumber)(const std::string& text);
};

} // namespace unit_sides
