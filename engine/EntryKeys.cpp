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

void Calculator::PressDigit(int digit) {
    CalcState& s = state_;
    if (DisplayIsZero()) {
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

void Calculator::PressDecimalSeparator() {
    CalcState& s = state_;
    // A comma is refused by an entry that already holds one. The one text
    // with a comma that may take the separator is a finished first operand
    // behind a fresh operator: the separator then starts the second operand.
    const bool startsSecondOperand =
        s.PendingOp != Operation::None && s.AwaitingOperand && !s.EntryStarted;
    if (s.DisplayText.find(',') != std::string::npos && !startsSecondOperand) {
        return;
    }
    if (s.AwaitingOperand) {
        SetDisplayText("0,");
    } else {
        s.DisplayText.push_back(',');
    }
    s.EntryStarted = true;
}

void Calculator::PressExponentMark() {
    CalcState& s = state_;
    if (DisplayIsZero()) {
        s.DisplayText.clear();
    }
    s.DisplayText.push_back('E');
    // A mantissa with a bare "E" reads as the mantissa; the exponent digits
    // typed next are taken by the key that next reads the display.
    CurrentOperand() = DisplayValue();
}

void Calculator::PressSignChange() {
    CalcState& s = state_;
    if (DisplayIsZero() || s.DisplayText.empty()) {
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
    if (FirstOperandIsCurrent()) {
        s.Operand1 = DisplayValue();
    }
}

void Calculator::PressClearEntry() {
    CurrentOperand() = 0;
    SetDisplayText("0");
}

void Calculator::PressAllClear() {
    // Memory, a waiting power and the mode indicator survive all clear.
    CalcState& s = state_;
    s.Operand1 = 0;
    s.Operand2 = 0;
    s.ResultValue = 0;
    s.EntryStarted = false;
    s.AwaitingOperand = false;
    s.PendingOp = Operation::None;
    SetDisplayText("0");
}

} // namespace scicalc
