// SPDX-License-Identifier: GPL-3.0-or-later
// One unit's side of the side-by-side test (see UnitSide.h).

#include "tests/units/UnitSide.h"

#include "engine/Calculator.h"
#include "engine/Faults.h"
#include "engine/FloatEnv.h"
#include "engine/FloatUnit.h"
#include "engine/NumberText.h"

#include <typeinfo>

namespace scicalc::sides {

namespace {

// Runs keys, number writing and number reading through one copy of the engine and reports the
// outcome in the plain unit_sides types. Get() hands out the three entry points as function
// pointers. Values leave as a sign-exponent word and a significand, so a comparison sees bits
// rather than numeric equality. Pressing keys and reading text both start from a reset
// floating-point environment and turn engine faults into text.
unit_sides::Fields Plain(Extended value) {
    const ExtendedBits bits = FieldsOf(value);
    return {bits.SignExponent, bits.Significand};
}

// The casts are tried in order and the first match names the kind. The names are fixed words, so
// they do not depend on the namespace an engine copy is compiled in.
std::string FaultText(const Exception& fault) {
    const char* kind = dynamic_cast<const EConvertError*>(&fault) ? "EConvertError"
                       : dynamic_cast<const EInvalidOp*>(&fault)  ? "EInvalidOp"
                       : dynamic_cast<const EZeroDivide*>(&fault) ? "EZeroDivide"
                       : dynamic_cast<const EOverflow*>(&fault)   ? "EOverflow"
                                                                  : "another fault";
    return std::string(kind) + ": " + fault.Message;
}

std::vector<unit_sides::KeyResult> PressKeys(const std::vector<int>& tags) {
    ResetFloatEnvironment();
    Calculator calculator;
    std::vector<unit_sides::KeyResult> results;
    for (int tag : tags) {
        unit_sides::KeyResult r;
        try {
            calculator.PressKey(tag);
        } catch (const Exception& fault) {
            r.fault = FaultText(fault);
            // The sequence goes on after a fault, so the next key must not start with the
            // environment the fault left. The state is still recorded below, which keeps one
            // result for each tag.
            ResetFloatEnvironment();
        }
        const CalcState& s = calculator.State();
        r.display = s.DisplayText;
        r.operand1 = Plain(s.Operand1);
        r.operand2 = Plain(s.Operand2);
        r.result = Plain(s.ResultValue);
        r.memory = Plain(s.MemoryValue);
        r.pendingOp = static_cast<int>(s.PendingOp);
        r.awaitingOperand = s.AwaitingOperand;
        r.entryStarted = s.EntryStarted;
        r.powerPending = s.PowerPending;
        r.indicatorShown = s.IndicatorShown;
        r.memoryShown = s.MemoryShown;
        r.indicatorCaption = s.IndicatorCaption;
        results.push_back(r);
    }
    return results;
}

std::string WriteText(unit_sides::Fields value) {
    return NumberToText(FromFields(value.signExponent, value.significand));
}

unit_sides::ReadResult ReadText(const std::string& text) {
    ResetFloatEnvironment();
    unit_sides::ReadResult r;
    try {
        r.value = Plain(TextToNumber(text));
    } catch (const Exception& fault) {
        r.fault = FaultText(fault);
    }
    // Read after the catch and with no reset in between, so the flags of a failed conversion are
    // reported too.
    r.statusAfter = x87::StatusWord() & x87::kExceptionBits;
    return r;
}

} // namespace

unit_sides::Side Get() {
    return {PressKeys, WriteText, ReadText};
}

} // namespace scicalc::sides
