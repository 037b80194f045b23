#include "ui/startup/HighDensity.h"

#include <QGuiApplication>

namespace scicalc {

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace scicalc
