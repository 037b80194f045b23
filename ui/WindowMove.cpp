#include "ui/WindowMove.h"

#include "ui/PointerGrab.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace scicalc {
namespace {

// Moves the window by the pointer's travel since the press and swallows the
// pointer events of the window until a button comes up, then removes itself.
class FollowPointer : public QObject {
public:
    FollowPointer(QWidget* window, QPoint globalPointer)
        : QObject(window), window_(window), pressAt_(globalPointer), windowAt_(window->pos()) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            window_->move(windowAt_ + (pointer - pressAt_));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            deleteLater();
            window_->removeEventFilter(this);
            return true;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            deleteLater();
            window_->removeEventFilter(this);
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* window_;
    QPoint pressAt_;
    QPoint windowAt_;
};

} // namespace

void StartWindowMove(QWidget* window, QPoint globalPointer) {
    ReleaseCapture();
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    new FollowPointer(window, globalPointer);
}

} // namespace scicalc
