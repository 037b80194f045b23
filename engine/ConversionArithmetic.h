// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floating-point setting the number conversions compute under, held for
// the lifetime of one object: every exception masked, round to nearest, full
// 64-bit significand. Whatever the caller had in force, control and pending
// conditions alike, is back when the object goes, whether the conversion
// returns or throws. The conversions are thereby pure functions of their
// argument: they read no setting and leave no trace in the processor.
//
// The caller's conditions normally stay where they are while the conversion
// runs, and the conversion's own conditions (mostly inexact) are taken away
// again only if they are new: the usual costs are a few word reads and at
// most one clear. Only a caller with an overflow or an unmasked condition
// pending has them put aside for the duration, so that an overflow seen
// afterwards is the conversion's own and nothing traps inside it.

#include "engine/FloatUnit.h"

#include <cstdint>

namespace scicalc {

class ConversionArithmetic {
public:
    static constexpr std::uint16_t kControl =
        0x1000 | x87::kPrecision64 | x87::kRoundNearest | x87::kAllMasked;

    ConversionArithmetic() : callerControl_(x87::ControlWord()), callerStatus_(x87::StatusWord()) {
        putAside_ = (callerStatus_ & (x87::kOverflow | kErrorSummary)) != 0;
        if (putAside_) {
            // fnstenv masks every exception before the flags are cleared.
            x87::Environment unused;
            x87::StoreEnvironment(unused);
            x87::ClearExceptions();
        }
        if (putAside_ || !IsConversionSetting(callerControl_)) {
            x87::SetControlWord(kControl);
        }
    }

    ConversionArithmetic(const ConversionArithmetic&) = delete;
    ConversionArithmetic& operator=(const ConversionArithmetic&) = delete;

    ~ConversionArithmetic() {
        const std::uint16_t callerConditions = callerStatus_ & kConditionBits;
        const std::uint16_t conditions = x87::StatusWord() & kConditionBits;
        if (conditions != callerConditions) {
            if (callerConditions == 0) {
                x87::ClearExceptions();
            } else {
                RestoreConditions();
                return; // the control word came back with them
            }
        }
        // Conditions go before the caller's control comes back: a condition
        // left pending under a control that unmasks it would trap at the
        // caller's next instruction.
        if (putAside_ || !IsConversionSetting(callerControl_)) {
            x87::SetControlWord(callerControl_);
        }
    }

    // True when a step since construction overflowed.
    static bool Overflowed() { return (x87::StatusWord() & x87::kOverflow) != 0; }

private:
    // Where fnstenv puts the words; the status bits that are conditions (the
    // six flags, stack fault and error summary) rather than the stack top or
    // the condition codes of a comparison.
    static constexpr int kControlWordIndex = 0;
    static constexpr int kStatusWordIndex = 2;
    static constexpr std::uint16_t kErrorSummary = 0x0080;
    static constexpr std::uint16_t kConditionBits = 0x00FF;

    // Only the fields that decide results and traps matter; the reserved
    // and infinity-control bits do not.
    static bool IsConversionSetting(std::uint16_t control) {
        constexpr std::uint16_t kRelevant =
            x87::kPrecisionMask | x87::kRoundingMask | x87::kAllMasked;
        return (control & kRelevant) == (kControl & kRelevant);
    }

    // Conditions can only be set by loading an environment. The tag word
    // and stack top stay today's, since a result may be live in a register
    // right now.
    void RestoreConditions() const {
        x87::Environment now;
        x87::StoreEnvironment(now);
        now.Words[kControlWordIndex] = callerControl_;
        now.Words[kStatusWordIndex] = static_cast<std::uint16_t>(
            (now.Words[kStatusWordIndex] & ~kConditionBits) | (callerStatus_ & kConditionBits));
        x87::LoadEnvironment(now);
    }

    std::uint16_t callerControl_;
    std::uint16_t callerStatus_;
    bool putAside_ = false;
};

} // namespace scicalc
