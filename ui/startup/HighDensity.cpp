// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/HighDensity.h"

#include <QGuiApplication>

namespace scicalc {

// Hands Qt a process-wide policy through a static call, which needs no application object.
void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace scicalc
