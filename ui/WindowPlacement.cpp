#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace scicalc {

QPoint DesktopCentre(const QRect& desktop, const QSize& window) {
    return desktop.topLeft() + QPoint(std::max(0, (desktop.width() - window.width()) / 2),
                                      std::max(0, (desktop.height() - window.height()) / 2));
}

QPoint WorkAreaCentre(const QRect& workArea, const QSize& window) {
    return workArea.topLeft() + QPoint((workArea.width() - window.width()) / 2,
                                       (workArea.height() - window.height()) / 2);
}

QRect WholeDesktop() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualGeometry() : QRect();
}

QRect WorkAreaOf(const QWidget* window) {
    QScreen* screen = window ? QGuiApplication::screenAt(window->geometry().center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace scicalc
