// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DisplayProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace scicalc {
namespace {

#ifdef SCICALC_HAVE_XCB
// An X server started without -noreset (xvfb-run starts it so) closes down
// and starts afresh when its last client leaves, and a client connecting
// while it does is turned away: closing the probe's connection at once
// would fail the platform's own, now and then, wherever the calculator is
// the server's only client. So it stays open until the platform is up; Qt
// runs its pre-routines once its platform is created.
xcb_connection_t* probeConnection = nullptr;

void CloseProbeConnection() {
    if (probeConnection)
        xcb_disconnect(probeConnection);
    probeConnection = nullptr;
}

// libxcb writes the reason a server gives for refusing a client straight to
// standard error (an authorisation that is missing, say, as under sudo).
// Caught here, it becomes part of the one line instead of lines of its own.
// Only the connecting thread runs meanwhile, so nothing else writes.
class CapturedStandardError {
public:
    CapturedStandardError() {
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0)
            dup2(pipe_[1], STDERR_FILENO);
    }
    ~CapturedStandardError() {
        Restore();
        for (int fd : pipe_)
            if (fd >= 0)
                close(fd);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Gives standard error back.
    void Restore() {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    // What was written, on one line.
    std::string Text() {
        Restore();
        std::string text;
        char buffer[256];
        ssize_t got;
        while (pipe_[0] >= 0 && (got = read(pipe_[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(got));
        std::replace(text.begin(), text.end(), '\n', ' ');
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

// One connection attempt, shared by the thread that makes it and the one
// that waits for it, whichever lets go last.
struct X11Attempt {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    xcb_connection_t* connection = nullptr;
    int error = 0;
};

// libxcb has no timeout of its own: it waits for the server's reply to the
// connection setup for as long as it takes. The connection is made on a
// thread of its own therefore, and a server that has not answered when the
// time is up is given up; the thread is left behind, blocked, and the
// program ends with the message.
std::string ConnectToX11(const std::string& name) {
    CapturedStandardError output;
    const auto attempt = std::make_shared<X11Attempt>();
    std::thread connecting([attempt, name] {
        // Asking for the screen makes libxcb check that the server has it:
        // a screen it lacks would otherwise abort the X11 platform.
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
        const std::lock_guard lock(attempt->mutex);
        attempt->connection = connection;
        attempt->error = xcb_connection_has_error(connection);
        attempt->done = true;
        attempt->finished.notify_one();
    });
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, kDisplayProbeTimeout, [&] { return attempt->done; })) {
        lock.unlock();
        connecting.detach();
        output.Restore();
        return "the X server does not answer";
    }
    lock.unlock();
    connecting.join();
    const std::string refusal = output.Text();
    if (attempt->error == 0) {
        CloseProbeConnection();
        probeConnection = attempt->connection;
        qAddPreRoutine(CloseProbeConnection);
        return {};
    }
    xcb_disconnect(attempt->connection);
    switch (attempt->error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "no such screen there";
    default:
        if (!refusal.empty())
            return "the X server refused the connection: " + refusal;
        return "no X server there";
    }
}
#else
std::string ConnectToX11(const std::string&) {
    return {}; // left to the platform to find out
}
#endif

WaylandAnswer AskWayland(const std::string& socketPath) {
    return AskWaylandCompositor(socketPath, kDisplayProbeTimeout);
}

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

} // namespace

PlatformProbes RealPlatformProbes() {
    return {ConnectToX11, AskWayland, FileExists};
}

} // namespace scicalc
