// SPDX-License-Identifier: GPL-3.0-or-later
// The workloads of the side-by-side test (tests/units/Workloads.h) through
// this build's own engine, folded into one digest each and compared with
// the digests the x87 gives on x86-64: every state after every key, value
// bits and faults included, every pattern's text and every text's bits,
// fault and flags. Where there is no x87 to run beside the software unit,
// this is how a processor shows that it gets the x87's answers; on x86-64
// it checks the record itself.
//
// A change of the engine that changes what it computes changes the record:
// the failure prints the new digest, to be written below once the
// side-by-side test has shown the units still agree.

#include "tests/units/UnitSide.h"
#include "tests/units/Workloads.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace scicalc::sides {
unit_sides::Side Get();
}

namespace {

const unit_sides::Side kUnit = scicalc::sides::Get();

constexpr std::uint64_t kKeySequencesRecord = 0x21E4577D80726EC5;
constexpr std::uint64_t kPatternsRecord = 0x2EA1B1DB7EDB1CAA;
constexpr std::uint64_t kTextsRecord = 0xA0E3A86D4C801CFF;

// FNV-1a over values written byte by byte, least significant first, so the
// digest is the same whatever the host's byte order and type sizes.
class Digest {
public:
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3u;
        }
    }
    void Add(const std::string& text) {
        Add(text.size(), 4);
        for (const char c : text) {
            Add(static_cast<unsigned char>(c), 1);
        }
    }
    void Add(const unit_sides::Fields& f) {
        Add(f.signExponent, 2);
        Add(f.significand, 8);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

TEST(UnitsRecord, KeySequencesLeaveTheX87sStates) {
    std::mt19937_64 random = unit_sides::KeySequenceRandom();
    Digest digest;
    for (int i = 0; i < unit_sides::kKeySequences; ++i) {
        for (const unit_sides::KeyResult& r : kUnit.pressKeys(unit_sides::RandomKeys(random))) {
            digest.Add(r.fault);
            digest.Add(r.display);
            for (const unit_sides::Fields& f : {r.operand1, r.operand2, r.result, r.memory}) {
                digest.Add(f);
            }
            digest.Add(static_cast<std::uint64_t>(r.pendingOp), 4);
            digest.Add(r.awaitingOperand | r.entryStarted << 1 | r.powerPending << 2 |
                           r.indicatorShown << 3 | r.memoryShown << 4,
                       1);
            digest.Add(r.indicatorCaption);
        }
    }
    EXPECT_EQ(Hex(digest.Value()), Hex(kKeySequencesRecord));
}

TEST(UnitsRecord, PatternsHaveTheX87sTexts) {
    std::mt19937_64 random = unit_sides::PatternRandom();
    Digest digest;
    for (int i = 0; i < unit_sides::kPatterns; ++i) {
        digest.Add(kUnit.numberToText(unit_sides::RandomPattern(random, i)));
    }
    EXPECT_EQ(Hex(digest.Value()), Hex(kPatternsRecord));
}

TEST(UnitsRecord, TextsReadToTheX87sBitsFaultsAndFlags) {
    std::mt19937_64 random = unit_sides::TextRandom();
    Digest digest;
    for (int i = 0; i < unit_sides::kTexts; ++i) {
        const unit_sides::ReadResult r = kUnit.textToNumber(unit_sides::RandomText(random, i));
        digest.Add(r.fault);
        digest.Add(r.value);
        digest.Add(r.statusAfter, 2);
    }
    EXPECT_EQ(Hex(digest.Value()), Hex(kTextsRecord));
}

} // namespace
