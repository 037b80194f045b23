// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OffTaskBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

namespace scicalc {
namespace {

#ifdef SCICALC_HAVE_XCB
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Adds the skip-taskbar state to a window not yet mapped, keeping the
// states already there. Qt's own states, written as it maps the window, are
// merged with the property as it then stands, so this one stays.
void AddSkipTaskbarState(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t stateAtom = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (stateAtom == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(atoms, atoms + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t state : states)
        if (state == skipTaskbar)
            return;
    states.push_back(skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}
#endif

// Qt sends a window's own show event before it maps the window, which is
// the moment the state must be there.
class SkipTaskbarOnShow : public QObject {
public:
    explicit SkipTaskbarOnShow(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous())
            OnShow();
        return false;
    }

private:
    void OnShow() {
#ifdef SCICALC_HAVE_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            AddSkipTaskbarState(window_);
#endif
    }

    QWidget* window_;
};

} // namespace

void KeepOffTaskBar(QWidget* window) {
    if (window)
        new SkipTaskbarOnShow(window); // a child of the window, gone with it
}

} // namespace scicalc
