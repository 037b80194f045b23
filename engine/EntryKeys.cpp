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

// The entry keys' actions. Inline, so that each is compiled into its row's
// action with no call in between: a digit is the key pressed most, and
// its whole work is a character or two.
struct Calculator::EntryKeyActions {
    Calculator& calc;

    inline void PressDigit(KeyTag key);
    inline void PressDecimalSeparator();
    inline void PressExponentMark();
    inline void PressSignChange();
    inline void PressClearEntry();
    inline void PressAllClear();
};

// A digit key's Tag is its digit (the key table checks it).
void Calculator::EntryKeyActions::PressDigit(KeyTag key) {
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
    s.DisplayText.push_back(static_cast<char>('0' + TagNumber(key)));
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

std::span<const Calculator::KeyRow> Calculator::EntryKeys() {
    using enum KeyTag;
    using enum FaultLeaves;
    using A = EntryKeyActions;
    static constexpr KeyRow kRows[] = {
        {Digit0, Run<&A::PressDigit>, StateAsItWas},
        {Digit1, Run<&A::PressDigit>, StateAsItWas},
        {Digit2, Run<&A::PressDigit>, StateAsItWas},
        {Digit3, Run<&A::PressDigit>, StateAsItWas},
        {Digit4, Run<&A::PressDigit>, StateAsItWas},
        {Digit5, Run<&A::PressDigit>, StateAsItWas},
        {Digit6, Run<&A::PressDigit>, StateAsItWas},
        {Digit7, Run<&A::PressDigit>, StateAsItWas},
        {Digit8, Run<&A::PressDigit>, StateAsItWas},
        {Digit9, Run<&A::PressDigit>, StateAsItWas},
        {DecimalSeparator, Run<&A::PressDecimalSeparator>, StateAsItWas},
        // Both write the text, then read it.
        {ExponentMark, Run<&A::PressExponentMark>, StepsDone},
        {SignChange, Run<&A::PressSignChange>, StepsDone},
        {ClearEntry, Run<&A::PressClearEntry>, StateAsItWas},
        {AllClear, Run<&A::PressAllClear>, StateAsItWas},
    };
    static_assert(EachKeyOnce(kRows));
    return kRows;
}

} // namespace scicalc
