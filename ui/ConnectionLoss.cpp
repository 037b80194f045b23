// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConnectionLoss.h"

#include "ui/QtRelease.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <unistd.h>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace scicalc {
namespace {

QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

// What Qt's platforms say just before they end the program for a broken
// connection; nothing else they say begins so.
constexpr const char* kWaylandLoss = "The Wayland connection ";
constexpr const char* kX11Loss = "The X11 connection broke";

// Whether Qt is to try a new connection itself (its Wayland platform does
// where it can and QT_WAYLAND_RECONNECT asks for it): then it goes on.
bool QtReconnects(const QString& message) {
    return qt_release::kWaylandReconnects && message.startsWith(QLatin1String(kWaylandLoss)) &&
           qEnvironmentVariableIsSet("QT_WAYLAND_RECONNECT");
}

// The line, made before it is needed: the handler may run on any thread,
// and must not wait for anything once the first one has it.
struct Lines {
    QByteArray wayland = "scicalc: the connection to the Wayland compositor broke (the compositor "
                         "has gone or ended it)\n";
    QByteArray x11 = "scicalc: the connection to the X server broke (the server has gone or "
                     "ended it)\n";
};

const Lines& TheLines() {
    static const Lines lines;
    return lines;
}

std::atomic<bool> said = false;

#ifdef SCICALC_HAVE_XCB
std::atomic<xcb_connection_t*> x11Connection = nullptr;
#endif

// Whether the X connection has already broken. Qt may say other things
// first once it has (a request it can no longer send), before its own word
// for the end; those are the end too. xcb keeps the state in the connection
// and reads it without a lock, so it may be asked from any thread.
bool X11ConnectionBroken() {
#ifdef SCICALC_HAVE_XCB
    xcb_connection_t* connection = x11Connection.load();
    return connection && xcb_connection_has_error(connection) != 0;
#else
    return false;
#endif
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool wayland = type == QtWarningMsg && message.startsWith(QLatin1String(kWaylandLoss));
    const bool x11 = message.startsWith(QLatin1String(kX11Loss)) || X11ConnectionBroken();
    if (!(wayland || x11) || QtReconnects(message)) {
        if (Previous())
            Previous()(type, context, message);
        return;
    }
    // The first thread to notice says it and ends the program; any other
    // waits for that end rather than say it again.
    if (said.exchange(true)) {
        for (;;)
            pause();
    }
    const QByteArray& line = wayland ? TheLines().wayland : TheLines().x11;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.constData(), line.size());
    _exit(1);
}

} // namespace

void SayConnectionLossOnce() {
    static const bool installed = [] {
        TheLines();
#ifdef SCICALC_HAVE_XCB
        if (auto* x11 =
                qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            x11Connection = x11->connection();
            // The connection goes with the application; what is said after
            // that is not asked of it.
            QObject::connect(qGuiApp, &QObject::destroyed, [] { x11Connection = nullptr; });
        }
#endif
        Previous() = qInstallMessageHandler(Handler);
        // xcb writes to the server's socket without sparing the process the
        // signal for a connection whose other end has gone, whose default
        // action ends the program there and then, silently, when a window
        // draws just as the server goes. Ignored, the write fails, the
        // connection is marked broken and the loss is said as above. The
        // program starts no other programs, which would inherit it.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace scicalc
