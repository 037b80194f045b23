#pragma once
// The calculator: its working state and the action of every key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scicalc {

struct CalcState {
    std::string DisplayText = "0";
    long double Operand1 = 0;
    long double Operand2 = 0;
    long double ResultValue = 0;
    long double MemoryValue = 0;
    std::uint8_t PendingOp = 0; // 0 none, 1 add, 2 subtract, 3 multiply, 4 divide
    bool AwaitingOperand = false;
    bool EntryStarted = false;
    bool PowerPending = false;
    bool IndicatorShown = false;
    std::string IndicatorCaption = "Inverse";
    std::string IndicatorHint = "Inverse function"; // the indicator's tool tip
    bool MemoryShown = false;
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

    // Performs the action of the key with this Tag (0 to 37; others do
    // nothing). A fault ends the action where it arises and propagates;
    // whatever the action changed before it stays changed.
    void PressKey(int Tag);

    const CalcState& State() const { return state_; }

private:
    CalcState state_;
    MessageBoxCallback showMessage_;
};

} // namespace scicalc
