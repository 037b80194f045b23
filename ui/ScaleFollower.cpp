// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScaleFollower.h"

#include "ui/QtRelease.h"
#include "ui/WindowSystem.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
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

// This platform frees the callback by which the compositor says a frame was
// shown in two places with no lock between them: on its event thread when
// that word comes, and on this thread when the window's surface goes. A
// window hidden just as the compositor acknowledges its last frame so ends
// the program (libwayland aborts on a proxy freed twice). Qt hands a window
// an update request only once no frame of it is awaited, so the windows are
// made anew from there; until then nothing of theirs is painted, as a paint
// is a commit that awaits a frame again. A compositor that holds back the
// acknowledgement of a window it does not show is not waited for long.
class RemakeOnceNoFrameIsAwaited : public QObject {
public:
    static void Start(const std::vector<QWidget*>& windows, std::function<void()> remade) {
        new RemakeOnceNoFrameIsAwaited(windows, std::move(remade));
    }

private:
    static constexpr int kLongestWaitMs = 200;

    RemakeOnceNoFrameIsAwaited(const std::vector<QWidget*>& windows, std::function<void()> remade)
        : QObject(qApp), remade_(std::move(remade)) {
        for (QWidget* window : windows) {
            windows_.emplace_back(window);
            handles_.emplace_back(window->windowHandle());
            window->installEventFilter(this);
            window->windowHandle()->installEventFilter(this);
            awaited_.push_back(window->windowHandle());
        }
        QTimer::singleShot(kLongestWaitMs, this, [this] { Finish(); });
        for (QWidget* window : windows)
            window->windowHandle()->requestUpdate();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool ownWindow =
            std::find(handles_.begin(), handles_.end(), watched) != handles_.end();
        if (ownWindow && event->type() == QEvent::UpdateRequest) {
            std::erase(awaited_, watched);
            // Made anew once this delivery is over, not from within it:
            // the platform window that delivers it goes with the remake.
            if (awaited_.empty())
                QMetaObject::invokeMethod(
                    this, [this] { Finish(); }, Qt::QueuedConnection);
            return true;
        }
        // The surface that would show it goes; the new one is exposed and
        // painted whole.
        if (ownWindow && event->type() == QEvent::Expose)
            return true;
        // A widget's own request to repaint what changed, delivered after.
        if (!ownWindow && event->type() == QEvent::UpdateRequest) {
            if (auto* widget = qobject_cast<QWidget*>(watched))
                repaintAfter_.emplace_back(widget);
            return true;
        }
        return false;
    }

    void Finish() {
        if (finished_)
            return;
        finished_ = true;
        for (const QPointer<QWidget>& window : windows_)
            if (window) {
                window->removeEventFilter(this);
                if (QWindow* handle = window->windowHandle())
                    handle->removeEventFilter(this);
            }
        std::vector<QWidget*> shown;
        for (const QPointer<QWidget>& window : windows_)
            if (window && window->isVisible() && window->windowHandle())
                shown.push_back(window);
        Remake(shown);
        for (const QPointer<QWidget>& widget : repaintAfter_)
            if (widget)
                QCoreApplication::postEvent(widget, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
        remade_();
        deleteLater();
    }

    std::function<void()> remade_;
    std::vector<QPointer<QWidget>> windows_;
    // Only compared with: a window that goes is no longer delivered to.
    std::vector<const QObject*> handles_;
    std::vector<const QObject*> awaited_;
    std::vector<QPointer<QWidget>> repaintAfter_;
    bool finished_ = false;
};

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
    QPointer<QWidget> last = off.back();
    RemakeOnceNoFrameIsAwaited::Start(off, [followUp, last] {
        if (last)
            last->activateWindow();
        remaking = false;
        // Looked at once more when the event loop is idle: a change that
        // came during the remake, or a window that took a scale its screen
        // has left since, is then followed too. Once per change, so that a
        // window that can never match its screen is not made anew over and
        // over.
        if (!followUp || changedWhileRemaking)
            QTimer::singleShot(0, qApp, [] { CheckWindows(/*followUp=*/true); });
    });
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
