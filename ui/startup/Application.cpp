// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/Application.h"

#include "ui/Accessibility.h"
#include "ui/FaultGuard.h"
#include "ui/WindowIcon.h"

namespace scicalc {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The launcher entry's name, by which the desktop ties the windows to the
    // entry, its icon and its name (on Wayland it is the windows' app id).
    setDesktopFileName(QStringLiteral(SCICALC_APP_ID));
    // The windows' icon, set once the first frame is up.
    SetProgramIcon();
    // Before the first window exists, so that no part is ever described by
    // Qt's guesses.
    InstallAccessibility();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleEscapedFault(std::current_exception());
        return true;
    }
}

int Application::Run() {
    for (;;) {
        try {
            return exec();
        } catch (...) {
            HandleEscapedFault(std::current_exception());
        }
    }
}

} // namespace scicalc
