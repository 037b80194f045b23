// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator: its working state and the action of every key.

#include "engine/Extended.h"
#include "engine/KeyTag.h"
#include "engine/StringTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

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

// The keys fall into four groups, each acting in its own file (EntryKeys.cpp,
// OperatorKeys.cpp, FunctionKeys.cpp, MemoryKeys.cpp), whose table gives each
// of its keys its action. A key is added, replaced or removed there, in
// KeyTag.h and in the key table alone: PressKey, the checks and the
// benchmarks read them.
enum class KeyGroup { Entry, Operator, Function, Memory };

// What a fault that ends a key's action leaves of it.
enum class FaultLeaves {
    StateAsItWas, // the action computes before it writes the display or a flag
    StepsDone,    // what the action changed before the fault stays changed
};

// What the groups' tables say of one key.
struct KeyFacts {
    KeyGroup Group = KeyGroup::Entry;
    FaultLeaves Fault = FaultLeaves::StepsDone;
    int Actions = 0; // how many rows of the tables name the key: one each
};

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
    void PressKey(int Tag) {
        // Only the keys act: the background and the chrome icons carry
        // tags too. Written here, so that a caller's loop over keys jumps
        // straight to each key's action.
        if (IsKeyTag(Tag)) {
            actionsByTag_[static_cast<std::size_t>(Tag)](*this, static_cast<KeyTag>(Tag));
        }
    }

    const CalcState& State() const { return state_; }

    // What its group's table says of the key.
    static KeyFacts FactsOf(KeyTag key);

private:
    // The two steps every binary operation goes through.
    void Do_Operation();
    void FindResult(Operation Op);

    // A key's action, as PressKey calls it, and a row of a group's table.
    using KeyAction = void (*)(Calculator&, KeyTag);
    struct KeyRow {
        KeyTag Tag;
        KeyAction Action;
        FaultLeaves Fault;
    };

    // Each group's table, in its file. The actions live in a nested class
    // of that file, which reaches the state and the shared steps below; an
    // object of it works on one calculator for one key press.
    static std::span<const KeyRow> EntryKeys();
    static std::span<const KeyRow> OperatorKeys();
    static std::span<const KeyRow> FunctionKeys();
    static std::span<const KeyRow> MemoryKeys();
    struct EntryKeyActions;
    struct OperatorKeyActions;
    struct FunctionKeyActions;
    struct MemoryKeyActions;

    // A member function of a group's actions class (taking the key or not)
    // as a row's action.
    template <auto Member> static void Run(Calculator& calc, KeyTag key) {
        using Actions = typename ClassOf<decltype(Member)>::Type;
        Actions actions{calc};
        if constexpr (std::is_invocable_v<decltype(Member), Actions&, KeyTag>) {
            (actions.*Member)(key);
        } else {
            (actions.*Member)();
        }
    }
    template <typename> struct ClassOf;
    template <typename C, typename... Args> struct ClassOf<void (C::*)(Args...)> {
        using Type = C;
    };

    // A group's rows name keys, each once.
    static constexpr bool EachKeyOnce(std::span<const KeyRow> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!IsKeyTag(TagNumber(rows[i].Tag))) {
                return false;
            }
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                if (rows[i].Tag == rows[j].Tag) {
                    return false;
                }
            }
        }
        return true;
    }

    // The four tables by Tag.
    struct KeyDispatch;
    static const KeyDispatch& Dispatch();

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
    // Dispatch's actions, where PressKey reaches them in one step.
    static std::array<KeyAction, kKeyCount> actionsByTag_;
};

} // namespace scicalc
