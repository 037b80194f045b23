// SPDX-License-Identifier: GPL-3.0-or-later
// One entry point for every key, and the steps the key groups share.

#include "engine/Calculator.h"

#include "engine/NumberText.h"

#include <utility>

namespace scicalc {

Calculator::Calculator(MessageBoxCallback showMessage) : showMessage_(std::move(showMessage)) {}

void Calculator::Reset() {
    state_ = CalcState{};
}

void Calculator::PressKey(int Tag) {
    // Only the keys act: the background and the chrome icons carry tags too.
    if (!IsKeyTag(Tag)) {
        return;
    }
    // Every key is named here, so a key left out is a compiler warning.
    switch (const auto key = static_cast<KeyTag>(Tag)) {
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
        return PressDigit(Tag);
    case KeyTag::Add:
    case KeyTag::Subtract:
    case KeyTag::Multiply:
    case KeyTag::Divide:
        return PressOperator(key);
    case KeyTag::Equals:
        return PressEquals();
    case KeyTag::DecimalSeparator:
        return PressDecimalSeparator();
    case KeyTag::Pi:
        return PressPi();
    case KeyTag::Inverse:
        return PressInverse();
    case KeyTag::Power:
        return PressPower();
    case KeyTag::ExponentMark:
        return PressExponentMark();
    case KeyTag::Sine:
        return PressSine();
    case KeyTag::Cosine:
        return PressCosine();
    case KeyTag::Tangent:
        return PressTangent();
    case KeyTag::Reciprocal:
        return PressReciprocal();
    case KeyTag::SquareRoot:
        return PressSquareRoot();
    case KeyTag::Square:
        return PressSquare();
    case KeyTag::CommonLog:
        return PressCommonLog();
    case KeyTag::NaturalLog:
        return PressNaturalLog();
    case KeyTag::SignChange:
        return PressSignChange();
    case KeyTag::MemoryClear:
        return PressMemoryClear();
    case KeyTag::MemoryRecall:
        return PressMemoryRecall();
    case KeyTag::MemoryAdd:
        return PressMemoryAdd();
    case KeyTag::ClearEntry:
        return PressClearEntry();
    case KeyTag::AllClear:
        return PressAllClear();
    case KeyTag::Random:
        return PressRandom();
    case KeyTag::Factorial:
        return PressFactorial();
    case KeyTag::IntegerPart:
        return PressIntegerPart();
    case KeyTag::Round:
        return PressRound();
    }
}

Extended Calculator::DisplayValue() const {
    return TextToNumber(state_.DisplayText);
}

// The operand the display is being typed into. While a power waits,
// Operand1 holds its base, so the entry on the display is the exponent.
bool Calculator::FirstOperandIsCurrent() const {
    return state_.PendingOp == Operation::None && !state_.PowerPending;
}

Extended& Calculator::CurrentOperand() {
    return FirstOperandIsCurrent() ? state_.Operand1 : state_.Operand2;
}

void Calculator::SetIndicatorCaption(std::string_view caption, std::string_view hint) {
    // The caption and its tool tip always change together.
    state_.IndicatorCaption = caption;
    state_.IndicatorHint = hint;
}

void Calculator::ShowMessage(std::string_view text, std::string_view caption,
                             MessageIcon icon) const {
    if (showMessage_) {
        showMessage_(text, caption, icon);
    }
}

} // namespace scicalc
