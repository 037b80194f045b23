// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator's keys by name. A key is told apart by its Tag alone, the
// number the window hands to PressKey; these are those numbers, and the
// pending operations that the operator keys record. What a key does is the
// row of its group's table (Calculator.h); how it looks and is written, its
// row of the key table (assets/KeyTable.h).

#include <cstdint>

namespace scicalc {

enum class KeyTag : int {
    Digit0 = 0,
    Digit1 = 1,
    Digit2 = 2,
    Digit3 = 3,
    Digit4 = 4,
    Digit5 = 5,
    Digit6 = 6,
    Digit7 = 7,
    Digit8 = 8,
    Digit9 = 9,
    Add = 10,
    Subtract = 11,
    Multiply = 12,
    Divide = 13,
    Equals = 14,
    DecimalSeparator = 15,
    Pi = 16,
    Inverse = 17,
    Power = 18,
    ExponentMark = 19,
    Sine = 20,
    Cosine = 21,
    Tangent = 22,
    Reciprocal = 23,
    SquareRoot = 24,
    Square = 25,
    CommonLog = 26,
    NaturalLog = 27,
    SignChange = 28,
    MemoryClear = 29,
    MemoryRecall = 30,
    MemoryAdd = 31,
    ClearEntry = 32,
    AllClear = 33,
    Random = 34,
    Factorial = 35,
    IntegerPart = 36,
    Round = 37,
};

// Tags 0 to kKeyCount - 1 are keys; any other Tag does nothing.
inline constexpr int kKeyCount = 38;

constexpr int TagNumber(KeyTag tag) {
    return static_cast<int>(tag);
}

constexpr bool IsKeyTag(int tag) {
    return 0 <= tag && tag < kKeyCount;
}

// The binary operation waiting for its second operand. The values are the
// calculator's own codes: an operator key records its Tag minus 9.
enum class Operation : std::uint8_t {
    None = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
};

constexpr Operation OperationOfKey(KeyTag key) {
    return static_cast<Operation>(TagNumber(key) - 9);
}

static_assert(OperationOfKey(KeyTag::Add) == Operation::Add);
static_assert(OperationOfKey(KeyTag::Subtract) == Operation::Subtract);
static_assert(OperationOfKey(KeyTag::Multiply) == Operation::Multiply);
static_assert(OperationOfKey(KeyTag::Divide) == Operation::Divide);

} // namespace scicalc
