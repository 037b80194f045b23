// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a computation and tells which fault, if any, it raised, so that
// tables of cases can name the expected kind and message as plain data.

#include "engine/Faults.h"
#include "engine/StringTable.h"

#include <string>

namespace scicalc::testkit {

struct Outcome {
    std::string kind; // "none", "EInvalidOp", "EZeroDivide", "EOverflow", "EConvertError"
    std::string message;
};

template <class Computation> Outcome OutcomeOf(Computation&& computation) {
    try {
        computation();
    } catch (const EInvalidOp& fault) {
        return {"EInvalidOp", fault.Message};
    } catch (const EZeroDivide& fault) {
        return {"EZeroDivide", fault.Message};
    } catch (const EOverflow& fault) {
        return {"EOverflow", fault.Message};
    } catch (const EConvertError& fault) {
        return {"EConvertError", fault.Message};
    }
    return {"none", ""};
}

// The string table's messages, as plain C strings for the tables of cases
// (each view is a whole literal, so its data ends in a null).
inline const char* const kInvalidOpMessage = texts::kInvalidOp.data();
inline const char* const kZeroDivideMessage = texts::kZeroDivide.data();
inline const char* const kOverflowMessage = texts::kOverflow.data();

} // namespace scicalc::testkit
