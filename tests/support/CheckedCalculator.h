// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculator driven the way the main window drives it (a recording
// message-box callback, the application's catcher around every key) that
// checks after every key what must hold whatever the user clicked:
//
//   - only the engine's four fault kinds escape a key;
//   - the floating-point setting is the default after every key, and after a
//     handled floating-point fault the whole environment is;
//   - every value in the state is finite, PendingOp is 0 to 4, the indicator
//     reads "Inverse" or "Power" with its own tool tip, and a pending power
//     shows the "Power" indicator;
//   - the display is ASCII, a refused conversion names the display exactly;
//   - the only message boxes are the boxes of the refusal table
//     (engine/StringTable.h), each with its own caption and icon;
//   - a key whose row says it computes before it writes (FaultLeaves) changes
//     nothing when it faults;
//   - a Tag that no key carries changes nothing.

#include "engine/Calculator.h"
#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "engine/StringTable.h"
#include "tests/support/ConversionChecks.h"
#include "tests/support/Float80.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/StateText.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace scicalc::testing {

enum class Outcome { Done, ConvertError, InvalidOp, ZeroDivide, Overflow };

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;

    bool operator==(const ShownMessage&) const = default;
};

// Equal, and the values bit for bit: -0 is not 0 here.
inline bool SameState(const CalcState& a, const CalcState& b) {
    return a == b && SameBits(a.Operand1, b.Operand1) && SameBits(a.Operand2, b.Operand2) &&
           SameBits(a.ResultValue, b.ResultValue) && SameBits(a.MemoryValue, b.MemoryValue);
}

class CheckedCalculator {
public:
    CheckedCalculator()
        : calculator_([this](std::string_view text, std::string_view caption, MessageIcon icon) {
              messages_.push_back({std::string(text), std::string(caption), icon});
          }) {}
    CheckedCalculator(const CheckedCalculator&) = delete;
    CheckedCalculator& operator=(const CheckedCalculator&) = delete;

    // Presses one key; returns an empty text when every invariant holds
    // afterwards, else the first broken one.
    std::string Press(int tag) {
        const CalcState before = calculator_.State();
        const std::size_t messagesBefore = messages_.size();
        Outcome outcome = Outcome::Done;
        std::string convertMessage;
        try {
            calculator_.PressKey(tag);
        } catch (const EConvertError& fault) {
            outcome = Outcome::ConvertError;
            convertMessage = fault.Message;
        } catch (const EInvalidOp&) {
            outcome = Outcome::InvalidOp;
        } catch (const EZeroDivide&) {
            outcome = Outcome::ZeroDivide;
        } catch (const EOverflow&) {
            outcome = Outcome::Overflow;
        } catch (const std::exception& other) {
            return Broken(tag, std::string("a foreign exception escaped: ") + typeid(other).name() +
                                   " " + other.what());
        } catch (...) {
            return Broken(tag, "a non-standard exception escaped");
        }
        outcomes_.push_back(outcome);
        if (outcome == Outcome::Done || outcome == Outcome::ConvertError) {
            if (ControlInForce() != kHardwareFloatControl) {
                return Broken(tag, "the floating-point setting is not the default");
            }
        } else {
            // What the application's catcher does with a floating-point fault.
            ResetFloatEnvironment();
            if (!FloatEnvironmentIsDefault()) {
                return Broken(tag, "the environment is not the default after a handled fault");
            }
        }
        const CalcState& s = calculator_.State();
        if (outcome == Outcome::ConvertError &&
            convertMessage != ConvertErrorMessage(s.DisplayText)) {
            return Broken(tag, "the conversion fault reads " + Quoted(convertMessage));
        }
        for (Extended v : {s.Operand1, s.Operand2, s.ResultValue, s.MemoryValue}) {
            if (!IsFiniteOperand(v)) {
                return Broken(tag, "a value is not finite");
            }
        }
        if (s.PendingOp > Operation::Divide) {
            return Broken(tag, "PendingOp is out of range");
        }
        bool inverse =
            s.IndicatorCaption == texts::kInverseCaption && s.IndicatorHint == texts::kInverseHint;
        bool power =
            s.IndicatorCaption == texts::kPowerCaption && s.IndicatorHint == texts::kPowerHint;
        if (!inverse && !power) {
            return Broken(tag, "the indicator reads " + Quoted(s.IndicatorCaption) + " / " +
                                   Quoted(s.IndicatorHint));
        }
        if (s.PowerPending && !(power && s.IndicatorShown)) {
            return Broken(tag, "a power is pending without the \"Power\" indicator");
        }
        for (unsigned char c : s.DisplayText) {
            if (c < 32 || c > 126) {
                return Broken(tag, "the display holds a character outside printable ASCII");
            }
        }
        if (messages_.size() > messagesBefore + 1) {
            return Broken(tag, "one key showed more than one message box");
        }
        if (messages_.size() > messagesBefore && !IsRefusal(messages_.back())) {
            const ShownMessage& m = messages_.back();
            return Broken(tag, "unexpected message box " + Quoted(m.text) + " captioned " +
                                   Quoted(m.caption));
        }
        if (outcome != Outcome::Done && ComputesBeforeWriting(tag) && !SameState(before, s)) {
            return Broken(tag, "a key that computes before writing faulted and changed the state");
        }
        if (!IsKeyTag(tag) && (outcome != Outcome::Done || !SameState(before, s) ||
                               messages_.size() != messagesBefore)) {
            return Broken(tag, "a Tag without a key changed something");
        }
        return {};
    }

    // Presses every key of the sequence, stopping at the first broken
    // invariant.
    std::string PressAll(const std::vector<int>& tags) {
        for (int tag : tags) {
            if (std::string fault = Press(tag); !fault.empty()) {
                return fault;
            }
        }
        return {};
    }

    const CalcState& State() const { return calculator_.State(); }
    const std::vector<ShownMessage>& Messages() const { return messages_; }
    const std::vector<Outcome>& Outcomes() const { return outcomes_; }

    // Same state, same message boxes, same faults key by key.
    bool SameRunAs(const CheckedCalculator& other) const {
        return SameState(State(), other.State()) && messages_ == other.messages_ &&
               outcomes_ == other.outcomes_;
    }

private:
    // As its group's table has it: the key reads the display, computes, and
    // only then writes, so a fault on the way leaves everything as it was.
    static bool ComputesBeforeWriting(int tag) {
        return IsKeyTag(tag) &&
               Calculator::FactsOf(static_cast<KeyTag>(tag)).Fault == FaultLeaves::StateAsItWas;
    }

    static bool IsRefusal(const ShownMessage& m) {
        for (const Refusal& refusal : kAllRefusals) {
            if (m.text == refusal.Text && m.caption == refusal.Caption && m.icon == refusal.Icon) {
                return true;
            }
        }
        return false;
    }

    std::string Broken(int tag, const std::string& fault) const {
        return "after key " + KeyWords({tag}) + " (Tag " + std::to_string(tag) + "): " + fault +
               "; " + Describe(calculator_.State());
    }

    Calculator calculator_;
    std::vector<ShownMessage> messages_;
    std::vector<Outcome> outcomes_;
};

// The sequence without the random key: a drawn number depends on a clock,
// so two runs can only agree when none is drawn.
inline std::vector<int> WithoutRandomKey(const std::vector<int>& tags) {
    std::vector<int> kept;
    kept.reserve(tags.size());
    for (int tag : tags) {
        if (tag != TagNumber(KeyTag::Random)) {
            kept.push_back(tag);
        }
    }
    return kept;
}

} // namespace scicalc::testing
