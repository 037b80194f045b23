// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScaleFollower.h"

#include "ui/QtRelease.h"
#include "ui/WindowSystem.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace scicalc {

namespace {

// A dialog (the message boxes) is left as it is: hiding it would end its
// modal showing, and it is closed soon enough.
bool OffItsScreensScale(QWidget* window) {
    QWindow* handle = window->windowHandle();
    return window->isVisible() && !qobject_cast<QDialog*>(window) && handle && handle->screen() &&
           !qFuzzyCompare(handle->devicePixelRatio(), handle->screen()->devicePixelRatio());
}

// Hidden and shown again, as one, so that no one takes the hide for a
// close; parents first back, so that a dialog finds its parent's new
// surface.
void Remake(const std::vector<QWidget*>& windows) {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->setProperty(kBeingRemadeProperty, true);
        (*it)->hide();
        // A hidden window keeps its platform window, and with it its scale.
        (*it)->windowHandle()->destroy();
    }
    for (QWidget* window : windows) {
        window->show();
        window->setProperty(kBeingRemadeProperty, false);
        // Its parent's new surface first reaches the compositor.
        QCoreApplication::processEvents();
    }
}

// followUp: this check is the one a remake leaves behind, not a change's.
void CheckWindows(bool followUp = false) {
    // Making windows anew runs the event loop, which may bring the next
    // change before the windows have taken the last one: that change is
    // kept for the check that follows the remake, not dropped.
    static bool remaking = false;
    static bool changedWhileRemaking = false;
    if (remaking) {
        changedWhileRemaking = true;
        return;
    }
    std::vector<QWidget*> off;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (OffItsScreensScale(window))
            off.push_back(window);
    // The windows of their own before those that have a parent (the About
    // window, the boxes).
    std::stable_partition(off.begin(), off.end(),
                          [](QWidget* window) { return window->parentWidget() == nullptr; });
    if (off.empty())
        return;
    remaking = true;
    changedWhileRemaking = false;
    Remake(off);
    off.back()->activateWindow();
    remaking = false;
    // Looked at once more when the event loop is idle: a change that came
    // during the remake, or a window that took a scale its screen has left
    // since, is then followed too. Once per change, so that a window that
    // can never match its screen is not made anew over and over.
    if (!followUp || changedWhileRemaking)
        QTimer::singleShot(0, qApp, [] { CheckWindows(/*followUp=*/true); });
}

void Watch(QScreen* screen) {
    // Without a change of geometry a change of scale does not reach Qt 6.4
    // either; with one, the screen already has its new scale.
    QObject::connect(
        screen, &QScreen::geometryChanged, qApp, [] { CheckWindows(); }, Qt::QueuedConnection);
}

} // namespace

void FollowScreenScaleChanges() {
    // Where Qt speaks the fractional scale protocol a window's ratio rightly
    // differs from its output's whole scale, and Qt follows the preferred one.
    if (qt_release::kWaylandFractionalScale || !OnWayland())
        return;
    for (QScreen* screen : QGuiApplication::screens())
        Watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, &Watch);
}

} // namespace scicalc
