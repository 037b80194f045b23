// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/HighDensity.h"

#include <QGuiApplication>

namespace scicalc {

void UseScreenScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace scicalc
