// SPDX-License-Identifier: GPL-3.0-or-later
// One entry point for every key, and the steps the key groups share.

#include "engine/Calculator.h"

#include "engine/NumberText.h"

#include <array>
#include <utility>

namespace scicalc {

// The four groups' tables laid out by Tag: PressKey's one step from a Tag to
// its action, as quick as a switch over every key.
struct Calculator::KeyDispatch {
    std::array<KeyAction, kKeyCount> Actions{};
    std::array<KeyFacts, kKeyCount> Facts{};

    KeyDispatch() {
        const std::pair<KeyGroup, std::span<const KeyRow>> groups[] = {
            {KeyGroup::Entry, EntryKeys()},
            {KeyGroup::Operator, OperatorKeys()},
            {KeyGroup::Function, FunctionKeys()},
            {KeyGroup::Memory, MemoryKeys()},
        };
        // A key that no row names does nothing (and the key groups' test
        // says so) rather than calling through a null pointer.
        Actions.fill([](Calculator&, KeyTag) {});
        for (const auto& [group, rows] : groups) {
            for (const KeyRow& row : rows) {
                const int tag = TagNumber(row.Tag);
                Actions[tag] = row.Action;
                Facts[tag] = {group, row.Fault, Facts[tag].Actions + 1};
            }
        }
        actionsByTag_ = Actions;
    }
};

std::array<Calculator::KeyAction, kKeyCount> Calculator::actionsByTag_{};

const Calculator::KeyDispatch& Calculator::Dispatch() {
    static const KeyDispatch dispatch;
    return dispatch;
}

// Every calculator sees the table laid out before its first key, even one
// made while the program's statics are still being made; PressKey then
// reads it without asking.
Calculator::Calculator(MessageBoxCallback showMessage) : showMessage_(std::move(showMessage)) {
    Dispatch();
}

void Calculator::Reset() {
    state_ = CalcState{};
}

KeyFacts Calculator::FactsOf(KeyTag key) {
    return IsKeyTag(TagNumber(key)) ? Dispatch().Facts[TagNumber(key)] : KeyFacts{};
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
