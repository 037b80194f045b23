// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catcher of faults. Every handler of a window event runs inside
// RunGuarded; a fault that escapes it is reported in the error box and the
// event loop carries on. Nothing here ever ends the program.

#include "engine/Faults.h"

#include <exception>

namespace scicalc {

// Reports whatever escaped a handler: for a floating-point fault the
// floating-point environment is put back first; anything that is not one of
// the calculator's faults is reported with its own text.
void HandleEscapedFault(std::exception_ptr fault) noexcept;

template <typename Handler> void RunGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        HandleEscapedFault(std::current_exception());
    }
}

// Ends any pointer grab (the holder gets its release at (-1, -1)), then
// shows the fault.
void HandleException(const Exception& fault);

// The error box: the fault's message under the application title, with the
// error icon and one OK button, owned by the active window. Returns when the
// user has closed it.
void ShowException(const Exception& fault);

} // namespace scicalc
