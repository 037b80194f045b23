// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowMove.h"

#include "ui/PointerGrab.h"
#include "ui/WaylandShell.h"
#include "ui/WindowSystem.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>

namespace scicalc {
namespace {

SystemMoveHook& Hook() {
    static SystemMoveHook hook;
    return hook;
}

bool StartSystemMove(QWindow* handle) {
    if (!handle)
        return false;
    return Hook().Start ? Hook().Start(handle) : handle->startSystemMove();
}

// Asks the window manager to drop a move it was asked to start
// (_NET_WM_MOVERESIZE_CANCEL). Qt has no call for it.
void CancelSystemMove(QWindow* handle) {
    if (Hook().Cancel) {
        Hook().Cancel(handle);
        return;
    }
#ifdef SCICALC_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !handle)
        return;
    xcb_connection_t* connection = x11->connection();
    static const char kName[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
    if (!atom)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(handle->winId());
    message.type = atom->atom;
    message.data.data32[2] = 11; // _NET_WM_MOVERESIZE_CANCEL
    message.data.data32[4] = 1;  // asked by an ordinary application
    free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#endif
}

// Watches a window whose move the window system was asked to take over.
// The window manager takes the pointer a moment after it is asked; a quick
// click whose release comes before that reaches the window, and the window
// manager would then start a move that no release ends, leaving the window
// stuck to the pointer. That release cancels the move; Qt sends a cancel of
// its own at the release, which Openbox, for one, leaves unheeded. Once the
// window manager has the pointer, the window sees nothing more of the drag;
// the next press, or a move without a button, is after its end.
class SystemMoveWatch : public QObject {
public:
    explicit SystemMoveWatch(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                CancelSystemMove(window_->windowHandle());
            Finish();
            return false;
        case QEvent::MouseButtonPress:
            Finish();
            return false;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                Finish();
            return false;
        default:
            return false;
        }
    }

private:
    void Finish() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
};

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
            Finish();
            return true;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            Finish();
            return false;
        default:
            return false;
        }
    }

private:
    void Finish() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QPoint pressAt_;
    QPoint windowAt_;
};

} // namespace

void SetSystemMoveHook(SystemMoveHook hook) {
    Hook() = std::move(hook);
}

void StartWindowMove(QWidget* window, QPoint globalPointer, MouseButton button) {
    ReleaseCapture();
    // A Wayland client can neither place its window nor follow the pointer
    // outside it; the compositor's move (xdg_toplevel.move) is the only one.
    // Most compositors hold it for whichever button was pressed and end it
    // with that button's release; mutter ends it only at a left or middle
    // release, so there a drag with another button is not started at all:
    // the window staying put is better than one that stays on the pointer
    // once the button is up. A quick click needs nothing of ours: its
    // press's serial no longer stands for a held button when the request
    // arrives after the release, and the compositor ignores the request.
    if (OnWayland()) {
        if (CompositorMoveEndsWithRelease(button))
            StartSystemMove(window->windowHandle());
        return;
    }
    // The window system's move (as Qt asks for it on X11) ends only when the
    // left button comes up; a drag with another button would go on after
    // its release, so those drags the window does by itself.
    if (button == MouseButton::Left && StartSystemMove(window->windowHandle())) {
        new SystemMoveWatch(window);
        return;
    }
    new FollowPointer(window, globalPointer);
}

} // namespace scicalc
