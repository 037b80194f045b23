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
    if (0 <= Tag && Tag <= 9) {
        PressDigit(Tag);
        return;
    }
    if (10 <= Tag && Tag <= 13) {
        PressOperator(Tag);
        return;
    }
    switch (Tag) {
    case 14:
        return PressEquals();
    case 15:
        return PressDecimalSeparator();
    case 16:
        return PressPi();
    case 17:
        return PressInverse();
    case 18:
        return PressPower();
    case 19:
        return PressExponentMark();
    case 20:
        return PressSine();
    case 21:
        return PressCosine();
    case 22:
        return PressTangent();
    case 23:
        return PressReciprocal();
    case 24:
        return PressSquareRoot();
    case 25:
        return PressSquare();
    case 26:
        return PressCommonLog();
    case 27:
        return PressNaturalLog();
    case 28:
        return PressSignChange();
    case 29:
        return PressMemoryClear();
    case 30:
        return PressMemoryRecall();
    case 31:
        return PressMemoryAdd();
    case 32:
        return PressClearEntry();
    case 33:
        return PressAllClear();
    case 34:
        return PressRandom();
    case 35:
        return PressFactorial();
    case 36:
        return PressIntegerPart();
    case 37:
        return PressRound();
    default:
        // Not a key (the background and the chrome icons carry tags too).
        return;
    }
}

Extended Calculator::DisplayValue() const {
    return TextToNumber(state_.DisplayText);
}

// The operand the display is being typed into. While a power waits,
// Operand1 holds its base, so the entry on the display is the exponent.
bool Calculator::FirstOperandIsCurrent() const {
    return state_.PendingOp == 0 && !state_.PowerPending;
}

Extended& Calculator::CurrentOperand() {
    return FirstOperandIsCurrent() ? state_.Operand1 : state_.Operand2;
}

void Calculator::SetIndicatorCaption(const char* caption, const char* hint) {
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
