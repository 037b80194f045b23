// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/units/UnitsRecord.h"

#include "tests/units/Workloads.h"

#include <cinttypes>
#include <cstdio>

namespace unit_sides {
namespace {

// FNV-1a over values written byte by byte, least significant first, so the
// digest is the same whatever the host's byte order and type sizes.
class Digest {
public:
    // Takes the low bytes of value: Add(0x1234, 2) folds in 0x34, then 0x12. The product wraps
    // modulo 2^64. At most 8 bytes may be asked for, as a shift by 64 or more is undefined.
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3u;
        }
    }
    void Add(const std::string& text) {
        // The length goes first so that neighbouring texts keep their boundary: "ab" then "c"
        // differs from "a" then "bc", and an empty text still counts.
        Add(text.size(), 4);
        for (const char c : text) {
            Add(static_cast<unsigned char>(c), 1);
        }
    }
    void Add(const Fields& f) {
        Add(f.signExponent, 2);
        Add(f.significand, 8);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

} // namespace

std::uint64_t KeySequencesDigest(const Side& unit) {
    std::mt19937_64 random = KeySequenceRandom();
    Digest digest;
    for (int i = 0; i < kKeySequences; ++i) {
        for (const KeyResult& r : unit.pressKeys(RandomKeys(random))) {
            digest.Add(r.fault);
            digest.Add(r.display);
            // The order and width of what is added are part of the digest; changing either makes
            // an existing record mismatch.
            for (const Fields& f : {r.operand1, r.operand2, r.result, r.memory}) {
                digest.Add(f);
            }
            digest.Add(static_cast<std::uint64_t>(r.pendingOp), 4);
            // Five flags packed into one byte: awaitingOperand and memoryShown alone give 1 + 16 =
            // 17.
            digest.Add(r.awaitingOperand | r.entryStarted << 1 | r.powerPending << 2 |
                           r.indicatorShown << 3 | r.memoryShown << 4,
                       1);
            digest.Add(r.indicatorCaption);
        }
    }
    return digest.Value();
}

std::uint64_t PatternsDigest(const Side& unit) {
    std::mt19937_64 random = PatternRandom();
    Digest digest;
    for (int i = 0; i < kPatterns; ++i) {
        digest.Add(unit.numberToText(RandomPattern(random, i)));
    }
    return digest.Value();
}

std::uint64_t TextsDigest(const Side& unit) {
    std::mt19937_64 random = TextRandom();
    Digest digest;
    for (int i = 0; i < kTexts; ++i) {
        // One generator runs through the whole loop, so each text depends on the draws before it
        // as well as on i.
        const ReadResult r = unit.textToNumber(RandomText(random, i));
        digest.Add(r.fault);
        digest.Add(r.value);
        digest.Add(r.statusAfter, 2);
    }
    return digest.Value();
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIX64, value);
    return text;
}

std::string RecordText(const Record& record) {
    return Hex(record.keySequences) + " " + Hex(record.patterns) + " " + Hex(record.texts) + "\n";
}

std::optional<Record> RecordFromText(const std::string& text) {
    Record record;
    char end = 0;
    // The fourth conversion demands a character after the third number: "0x1 0x2 0x3" without a
    // newline converts three and is refused, and a carriage return there fails the test on end.
    if (std::sscanf(text.c_str(), "0x%" SCNx64 " 0x%" SCNx64 " 0x%" SCNx64 "%c",
                    &record.keySequences, &record.patterns, &record.texts, &end) != 4 ||
        end != '\n')
        return std::nullopt;
    return record;
}

} // namespace unit_sides
