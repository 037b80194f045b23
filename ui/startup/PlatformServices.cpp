// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/PlatformServices.h"

#include <QByteArray>
#include <QtGlobal>

namespace scicalc {

void LeaveOutUnusedPlatformServices() {
    // Nothing in the program takes typed text: no key is bound and the
    // message boxes need no composing. Without an input method Qt does not
    // load its compose plugin and read the locale's compose tables at start.
    qputenv("QT_IM_MODULE", "none");

    // With no session bus in the environment, the first window shown makes
    // Qt's accessibility bridge ask libdbus for one, and libdbus then forks
    // dbus-launch to start a bus daemon of its own for this X display, a
    // daemon that outlives the calculator. Where a session bus exists this
    // changes nothing, and assistive technology finds the program as usual.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace scicalc
