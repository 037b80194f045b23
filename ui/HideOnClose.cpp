// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HideOnClose.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace scicalc {
namespace {

// Watches the widget for its native window, made at its first showing (and
// again should anything destroy it), then that window for its close.
class CloseToHide : public QObject {
public:
    explicit CloseToHide(QWidget* window) : QObject(window), widget_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show) {
            QWindow* handle = widget_->windowHandle();
            if (handle && handle != window_) {
                window_ = handle;
                handle->installEventFilter(this);
            }
        } else if (watched == window_ && event->type() == QEvent::Close) {
            widget_->hide();
            return true;
        }
        return false;
    }

private:
    QWidget* widget_;
    QPointer<QWindow> window_;
};

} // namespace

void HideOnClose(QWidget* window) {
    new CloseToHide(window);
}

} // namespace scicalc
