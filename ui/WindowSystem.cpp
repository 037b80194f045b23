// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowSystem.h"

#include <QGuiApplication>

namespace scicalc {

bool OnWayland() {
    // "wayland", or "wayland-egl" and the like where a variant is asked for.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace scicalc
