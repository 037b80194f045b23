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

    // Each group's file holds its keys' actions and picks among them, so a
    // key replaced, added or removed within its group leaves this class as
    // it is. The actions live in a nested class of that file, which reaches
    // the state and the shared steps below.
    void PressEntryKey(KeyTag key);
    void PressOperatorKey(KeyTag key);
    void PressFunctionKey(KeyTag key);
    void PressMemoryKey(KeyTag key);
    struct EntryKeyActions;
    struct OperatorKeyActions;
    struct FunctionKeyActions;
    struct MemoryKeyActions;

    // Shared by the function keys.
    using RealFunction = Extended (*)(Extended);
    void PressAngleKey(RealFunction function, RealFunction inverse,
                       bool inverseWithinUnitRangeOnly);
    void PressLogarithmKey(RealFunction logarithm, RealFunction inverse);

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
