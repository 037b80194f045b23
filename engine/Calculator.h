// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator: its working state and the action of every key.

#include "engine/Extended.h"
#include "engine/KeyTag.h"
#include "engine/StringTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scicalc {

struct CalcState {
    std::string DisplayText = "0";
    Extended Operand1 = 0;
    Extended Operand2 = 0;
    Extended ResultValue = 0;
    Extended MemoryValue = 0;
    Operation PendingOp = Operation::None;
    bool AwaitingOperand = false;
    bool EntryStarted = false;
    bool PowerPending = false;
    bool IndicatorShown = false;
    std::string IndicatorCaption{texts::kInverseCaption};
    std::string IndicatorHint{texts::kInverseHint}; // the indicator's tool tip
    bool MemoryShown = false;

    // Field by field; the values compare as numbers (0 equals -0).
    bool operator==(const CalcState&) const = default;
};

enum class MessageIcon { None, Error };

// Shows a modal message box and returns when the user has closed it.
using MessageBoxCallback =
    std::function<void(std::string_view text, std::string_view caption, MessageIcon icon)>;

class Calculator {
public:
    explicit Calculator(MessageBoxCallback showMessage = {});

    // Back to the initial state of every field.
    void Reset();

    // Performs the action of the key with this Tag (IsKeyTag; others do
    // nothing). A fault ends the action where it arises and propagates;
    // whatever the action changed before it stays changed.
    void PressKey(int Tag);

    const CalcState& State() const { return state_; }

private:
    // The two steps every binary operation goes through.
    void Do_Operation();
    void FindResult(Operation Op);

    // Entry keys: they edit the display text; no number is kept for the
    // entry being typed.
    void PressDigit(int digit);
    void PressDecimalSeparator();
    void PressExponentMark();
    void PressSignChange();
    void PressClearEntry();
    void PressAllClear();

    // Operator, equals and power keys.
    void PressOperator(KeyTag key);
    void PressEquals();
    void PressPower();

    // Function keys: read the display, compute, write the display.
    void PressPi();
    void PressInverse();
    void PressSine();
    void PressCosine();
    void PressTangent();
    void PressReciprocal();
    void PressSquareRoot();
    void PressSquare();
    void PressCommonLog();
    void PressNaturalLog();
    void PressRandom();
    void PressFactorial();
    void PressIntegerPart();
    void PressRound();

    using RealFunction = Extended (*)(Extended);
    void PressAngleKey(RealFunction function, RealFunction inverse,
                       bool inverseWithinUnitRangeOnly);
    void PressLogarithmKey(RealFunction logarithm, RealFunction inverse);

    // Memory keys.
    void PressMemoryClear();
    void PressMemoryRecall();
    void PressMemoryAdd();

    // Shared steps of the keys above.
    Extended DisplayValue() const;
    bool DisplayIsZero() const { return state_.DisplayText == "0"; }
    // The display's fixed texts ("0", "0,", "1") go in through here, built
    // apart and moved in: assigned as a short literal, GCC 12 takes the copy
    // for an overlapping one and warns (-Wrestrict, a false alarm).
    void SetDisplayText(std::string_view text) { state_.DisplayText = std::string(text); }
    bool InverseMode() const { return state_.IndicatorShown && !state_.PowerPending; }
    Extended& CurrentOperand();
    bool FirstOperandIsCurrent() const;
    void CompletePower();
    void SetIndicatorCaption(std::string_view caption, std::string_view hint);
    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) const;

    CalcState state_;
    MessageBoxCallback showMessage_;
};

} // namespace scicalc
