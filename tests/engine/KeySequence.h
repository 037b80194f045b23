// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keypad for the key tests, typed in the tests' key notation
// (KeyNotation.h): "5 + 3 =", "2 x^y 1E2 =", "2,7 +/- int".

#include "engine/Calculator.h"
#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/StateText.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace scicalc::testing {

enum class Fault { None, Convert, ZeroDivide, Overflow, InvalidOp, Other };

inline const char* FaultName(Fault f) {
    switch (f) {
    case Fault::None:
        return "no fault";
    case Fault::Convert:
        return "EConvertError";
    case Fault::ZeroDivide:
        return "EZeroDivide";
    case Fault::Overflow:
        return "EOverflow";
    case Fault::InvalidOp:
        return "EInvalidOp";
    case Fault::Other:
        return "another exception";
    }
    return "?";
}

struct ShownMessage {
    std::string Text;
    std::string Caption;
    MessageIcon Icon;
    bool operator==(const ShownMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownMessage& m) {
    return out << '"' << m.Text << "\" / \"" << m.Caption << "\" / "
               << (m.Icon == MessageIcon::Error ? "error icon" : "no icon");
}

// A calculator with a message-box recorder. Press() types a sequence and
// stops at the first fault, handling it as the application's catcher does
// (the floating-point environment goes back to its start-up setting).
class KeyPad {
public:
    KeyPad()
        : calc([this](std::string_view text, std::string_view caption, MessageIcon icon) {
              Messages.push_back({std::string(text), std::string(caption), icon});
          }) {
        ResetFloatEnvironment();
    }

    // The fault that ended the sequence, if any; KeysLeft counts the keys
    // that were not pressed because of it.
    Fault Press(std::string_view keys) {
        const std::vector<int> tags = KeyTags(keys);
        KeysLeft = tags.size();
        for (int tag : tags) {
            --KeysLeft;
            try {
                calc.PressKey(tag);
            } catch (const EConvertError&) {
                return Caught(Fault::Convert);
            } catch (const EZeroDivide&) {
                return Caught(Fault::ZeroDivide);
            } catch (const EOverflow&) {
                return Caught(Fault::Overflow);
            } catch (const EInvalidOp&) {
                return Caught(Fault::InvalidOp);
            } catch (const std::exception&) {
                return Caught(Fault::Other);
            }
        }
        return Fault::None;
    }

    const CalcState& S() const { return calc.State(); }

    Calculator calc;
    std::vector<ShownMessage> Messages;
    std::size_t KeysLeft = 0;

private:
    Fault Caught(Fault f) {
        ResetFloatEnvironment();
        return f;
    }
};

// One row of a key-sequence table: the keys from a fresh start, the display
// afterwards, and the fault the last key raises, if any.
struct KeyRow {
    const char* Keys;
    std::string Display;
    Fault Raised = Fault::None;
};

inline void ExpectRow(const KeyRow& row) {
    SCOPED_TRACE(std::string("keys: ") + row.Keys);
    KeyPad pad;
    const Fault raised = pad.Press(row.Keys);
    EXPECT_STREQ(FaultName(raised), FaultName(row.Raised));
    EXPECT_EQ(pad.KeysLeft, 0u) << "the fault came before the last key";
    EXPECT_EQ(pad.S().DisplayText, row.Display);
}

} // namespace scicalc::testing
