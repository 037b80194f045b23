// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FaultGuard.h"

#include "engine/FaultText.h"
#include "engine/FloatEnv.h"
#include "ui/ApplicationTitle.h"
#include "ui/MessageBox.h"
#include "ui/PointerGrab.h"

namespace scicalc {

void HandleEscapedFault(std::exception_ptr fault) noexcept {
    try {
        try {
            std::rethrow_exception(fault);
        } catch (const EMathError& mathFault) {
            ResetFloatEnvironment();
            HandleException(mathFault);
        } catch (const Exception& calculatorFault) {
            HandleException(calculatorFault);
        } catch (const std::exception& other) {
            HandleException(Exception(other.what()));
        }
    } catch (...) {
        // A fault while reporting a fault, or an object that is no exception
        // at all: there is nothing sound left to show, and the program must
        // go on.
    }
}

void HandleException(const Exception& fault) {
    CancelCapture();
    ShowException(fault);
}

void ShowException(const Exception& fault) {
    ShowMessageBox(MessageBoxOwner(), QString::fromStdString(ErrorBoxText(fault.Message)),
                   ApplicationTitle(), MessageIcon::Error);
}

} // namespace scicalc
