// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace scicalc {

// Computes window positions by plain rectangle arithmetic in desktop coordinates and returns them;
// no window is moved here. The screen queries give an empty QRect when Qt reports no screen, and
// KeepPlaceInside then leaves the position as it was.
QPoint DesktopCentre(const QRect& desktop, const QSize& window) {
    return desktop.topLeft() + QPoint(std::max(0, (desktop.width() - window.width()) / 2),
                                      std::max(0, (desktop.height() - window.height()) / 2));
}

// Not clamped as DesktopCentre is: a window 800 wide in a work area 600 wide starts 100 to the
// left of it.
QPoint WorkAreaCentre(const QRect& workArea, const QSize& window) {
    return workArea.topLeft() + QPoint((workArea.width() - window.width()) / 2,
                                       (workArea.height() - window.height()) / 2);
}

namespace {

// The shift along one axis that brings [first, last] inside [low, high],
// the low edge winning where the span is the longer.
int ShiftInside(int first, int last, int low, int high) {
    int shift = 0;
    if (last > high)
        shift = high - last;
    // Tested last, on the shifted span, so the low edge wins: 0..99 against 10..59 first gets -40,
    // then +10.
    if (first + shift < low)
        shift = low - first;
    return shift;
}

// How far a point lies from a rectangle, squared; 0 inside it.
long long DistanceSquared(QPoint point, const QRect& area) {
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QPoint KeepPlaceInside(QPoint topLeft, const QRect& place, const QRect& workArea) {
    // An empty area has no inside, and shifting would drag the window to its corner.
    if (workArea.isEmpty())
        return topLeft;
    const QRect onDesktop = place.translated(topLeft);
    return topLeft +
           QPoint(
               ShiftInside(onDesktop.left(), onDesktop.right(), workArea.left(), workArea.right()),
               ShiftInside(onDesktop.top(), onDesktop.bottom(), workArea.top(), workArea.bottom()));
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

QRect WorkAreaAt(QPoint point) {
    QScreen* nearest = QGuiApplication::primaryScreen();
    // Negative means no screen measured yet, so the first is always taken; on a tie the earlier
    // one stays.
    long long nearestDistance = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        // Measured to the full geometry, so a point on a panel outside the work area still belongs
        // to its monitor.
        const long long distance = DistanceSquared(point, screen->geometry());
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

} // namespace scicalc
