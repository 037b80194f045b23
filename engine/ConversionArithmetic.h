#pragma once
// The floating-point setting the number conversions compute under, held for
// the lifetime of one object: every exception masked, round to nearest, full
// 64-bit significand, no condition pending. Whatever the caller had in force,
// control and status alike, is back when the object goes, whether the
// conversion returns or throws. The conversions are thereby pure functions
// of their argument: they read no setting and leave no trace in the
// processor.
//
// The common case (a caller with no condition pending) costs two word reads
// and, only if the conversion raised a condition, one clear; a caller with
// pending conditions has its environment stored, and reloaded with its
// control and conditions at the end.

#include "engine/X87.h"

#include <cstdint>

namespace scicalc {

class ConversionArithmetic {
public:
    static constexpr std::uint16_t kControl =
        0x1000 | x87::kPrecision64 | x87::kRoundNearest | x87::kAllMasked;

    ConversionArithmetic() : callerControl_(x87::ControlWord()) {
        callerHadConditions_ = (x87::StatusWord() & x87::kExceptionBits) != 0;
        if (callerHadConditions_) {
            x87::StoreEnvironment(callerEnvironment_);
            x87::ClearExceptions();
        }
        if (!IsConversionSetting(callerControl_)) {
            x87::SetControlWord(kControl);
        }
    }

    ConversionArithmetic(const ConversionArithmetic&) = delete;
    ConversionArithmetic& operator=(const ConversionArithmetic&) = delete;

    ~ConversionArithmetic() {
        if (callerHadConditions_) {
            // Only the caller's control and conditions come back: the tag
            // word and stack top are today's, since a result may be live in
            // a register right now.
            x87::Environment now;
            x87::StoreEnvironment(now);
            now.Words[kControlWordIndex] = callerControl_;
            now.Words[kStatusWordIndex] = static_cast<std::uint16_t>(
                (now.Words[kStatusWordIndex] & ~kConditionBits) |
                (callerEnvironment_.Words[kStatusWordIndex] & kConditionBits));
            x87::LoadEnvironment(now);
            return;
        }
        // Conditions go before the caller's control comes back: a condition
        // left pending under a control that unmasks it would trap at the
        // caller's next instruction.
        if ((x87::StatusWord() & x87::kExceptionBits) != 0) {
            x87::ClearExceptions();
        }
        if (!IsConversionSetting(callerControl_)) {
            x87::SetControlWord(callerControl_);
        }
    }

    // True when a step since construction overflowed.
    static bool Overflowed() { return (x87::StatusWord() & x87::kOverflow) != 0; }

private:
    // Only the fields that decide results and traps matter; the reserved
    // and infinity-control bits do not.
    static bool IsConversionSetting(std::uint16_t control) {
        constexpr std::uint16_t kRelevant =
            x87::kPrecisionMask | x87::kRoundingMask | x87::kAllMasked;
        return (control & kRelevant) == (kControl & kRelevant);
    }

    // Where fnstenv puts the words, and the status bits that are
    // conditions (the six flags, stack fault and error summary) rather than
    // the stack top or the condition codes of a comparison.
    static constexpr int kControlWordIndex = 0;
    static constexpr int kStatusWordIndex = 2;
    static constexpr std::uint16_t kConditionBits = 0x00FF;

    std::uint16_t callerControl_;
    bool callerHadConditions_;
    x87::Environment callerEnvironment_;
};

} // namespace scicalc
