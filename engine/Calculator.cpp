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
    // Each group picks its key's action in its own file.
    switch (const auto key = static_cast<KeyTag>(Tag); GroupOf(key)) {
    case KeyGroup::Entry:
        return PressEntryKey(key);
    case KeyGroup::Operator:
        return PressOperatorKey(key);
    case KeyGroup::Function:
        return PressFunctionKey(key);
    case KeyGroup::Memory:
        return PressMemoryKey(key);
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
