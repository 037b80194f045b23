// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workloads of the side-by-side test (Workloads.h) through one unit,
// folded into one digest each: every state after every key, value bits and
// faults included, every pattern's text, and every text's bits, fault and
// flags. The x87's digests, written by units_print_record on an x86-64
// machine, are what a processor with no x87 beside is held to; they come
// from the x87 each time, so no change of the engine ever needs them
// written down.

#include "tests/units/UnitSide.h"

#include <cstdint>
#include <optional>
#include <string>

namespace unit_sides {

struct Record {
    std::uint64_t keySequences = 0;
    std::uint64_t patterns = 0;
    std::uint64_t texts = 0;
};

std::uint64_t KeySequencesDigest(const Side& unit);
std::uint64_t PatternsDigest(const Side& unit);
std::uint64_t TextsDigest(const Side& unit);

// One line: the three digests in hexadecimal, in the order above.
std::string RecordText(const Record& record);
std::optional<Record> RecordFromText(const std::string& text);
std::string Hex(std::uint64_t value);

} // namespace unit_sides
