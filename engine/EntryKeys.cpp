// SPDX-License-Identifier: GPL-3.0-or-later
// The entry keys edit the display text, which is the calculator's working
// register; a number is read from it only by the keys that need one.

#include "engine/Calculator.h"
#include "engine/NumberText.h"

namespace scicalc {

namespace {

// A display of this many characters (sign and comma included) takes no
// further digit.
constexpr std::size_t kMaxEntryLength = 15;

} // namespace

// The entry keys' actions. A nested class of the calculator, it reaches
// the state and the shared steps; working on one calculator, it lives for
// one key press.
struct Calculator::EntryKeyActions {
    Calculator& calc;

    void PressDigit(int digit);
    void PressDecimalSeparator();
    void PressExponentMark();
    void PressSignChange();
    void PressClearEntry();
    void PressAllClear();
};

void Calculator::EntryKeyActions::PressDigit(int digit) {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero()) {
        s.DisplayText.clear();
    }
    // After an operator the display still shows a finished value; the first
    // digit replaces it, unless the separator already began the new entry.
    if (s.AwaitingOperand && !s.EntryStarted) {
        s.DisplayText.clear();
        s.AwaitingOperand = false;
    }
    if (s.DisplayText.size() >= kMaxEntryLength) {
        return;
    }
    s.DisplayText.push_back(static_cast<char>('0' + digit));
}

void Calculator::EntryKeyActions::PressDecimalSeparator() {
    CalcState& s = calc.state_;
    // A comma is refused by an entry that already holds one. The one text
    // with a comma that may take the separator is a finished first operand
    // behind a fresh operator: the separator then starts the second operand.
    const bool startsSecondOperand =
        s.PendingOp != Operation::None && s.AwaitingOperand && !s.EntryStarted;
    if (s.DisplayText.find(',') != std::string::npos && !startsSecondOperand) {
        return;
    }
    if (s.AwaitingOperand) {
        calc.SetDisplayText("0,");
    } else {
        s.DisplayText.push_back(',');
    }
    s.EntryStarted = true;
}

void Calculator::EntryKeyActions::PressExponentMark() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero()) {
        s.DisplayText.clear();
    }
    s.DisplayText.push_back('E');
    // A mantissa with a bare "E" reads as the mantissa; the exponent digits
    // typed next are taken by the key that next reads the display.
    calc.CurrentOperand() = calc.DisplayValue();
}

void Calculator::EntryKeyActions::PressSignChange() {
    CalcState& s = calc.state_;
    if (calc.DisplayIsZero() || s.DisplayText.empty()) {
        return;
    }
    std::string& text = s.DisplayText;
    // The sign changes in the text only: behind an "E" it is the exponent's.
    if (text.back() == 'E') {
        text.push_back('-');
    } else if (text.back() == '-') {
        text.pop_back();
    } else if (text.front() == '-') {
        text.erase(0, 1);
    } else {
        text.insert(0, 1, '-');
    }
    if (calc.FirstOperandIsCurrent()) {
        s.Operand1 = calc.DisplayValue();
    }
}

void Calculator::EntryKeyActions::PressClearEntry() {
    calc.CurrentOperand() = 0;
    calc.SetDisplayText("0");
}

void Calculator::EntryKeyActions::PressAllClear() {
    // Memory, a waiting power and the mode indicator survive all clear.
    CalcState& s = calc.state_;
    s.Operand1 = 0;
    s.Operand2 = 0;
    s.ResultValue = 0;
    s.EntryStarted = false;
    s.AwaitingOperand = false;
    s.PendingOp = Operation::None;
    calc.SetDisplayText("0");
}

void Calculator::PressEntryKey(KeyTag key) {
    EntryKeyActions actions{*this};
    switch (key) {
    case KeyTag::Digit0:
    case KeyTag::Digit1:
    case KeyTag::Digit2:
    case KeyTag::Digit3:
    case KeyTag::Digit4:
    case KeyTag::Digit5:
    case KeyTag::Digit6:
    case KeyTag::Digit7:
    case KeyTag::Digit8:
    case KeyTag::Digit9:
        return actions.PressDigit(TagNumber(key));
    case KeyTag::DecimalSeparator:
        return actions.PressDecimalSeparator();
    case KeyTag::ExponentMark:
        return actions.PressExponentMark();
    case KeyTag::SignChange:
        return actions.PressSignChange();
    case KeyTag::ClearEntry:
        return actions.PressClearEntry();
    case KeyTag::AllClear:
        return actions.PressAllClear();
    default: // a key of another group: PressKey never sends one here
        return;
    }
}

} // namespace scicalc
