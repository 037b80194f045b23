// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Faults.h"

#include "engine/StringTable.h"

namespace scicalc {

// The text is looked up each time a fault is constructed, so raising one calls into the string
// table.
EInvalidOp::EInvalidOp() : EMathError(LoadResString(SInvalidOp)) {}
EZeroDivide::EZeroDivide() : EMathError(LoadResString(SZeroDivide)) {}
EOverflow::EOverflow() : EMathError(LoadResString(SOverflow)) {}

} // namespace scicalc
