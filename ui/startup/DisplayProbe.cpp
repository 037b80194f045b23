// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DisplayProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace scicalc {
namespace {

constexpr const char* kAdvice = "; run it inside a graphical session";

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Qt takes its own options with one dash or two; the last one given counts.
const char* LastOptionValue(int argc, const char* const* argv, std::string_view option) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i] == nullptr ? "" : argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == option)
            value = argv[++i];
    }
    return value;
}

std::vector<std::string> SplitPlatformList(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        std::string_view entry = list.substr(0, end);
        entry = entry.substr(0, entry.find(':')); // "name:options"
        if (!entry.empty())
            names.emplace_back(entry);
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return names;
}

bool IsWayland(const std::string& platform) {
    return platform.starts_with("wayland");
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Why the X display of the command line or DISPLAY cannot be reached, or "".
std::string X11Problem(const EnvironmentLookup& environment, int argc, const char* const* argv,
                       const DisplayConnectors& connectors) {
    const char* fromArguments = LastOptionValue(argc, argv, "-display");
    const char* name = IsSet(fromArguments) ? fromArguments : environment("DISPLAY");
    if (!IsSet(name))
        return std::string("no display to open (DISPLAY is not set)") + kAdvice;
    const std::string why = connectors.X11(name);
    if (why.empty())
        return {};
    return "cannot open the display " + Quoted(name) + " (" + why + ")" + kAdvice;
}

// Why the Wayland compositor named by WAYLAND_DISPLAY cannot be reached, or
// "". libwayland takes a relative name inside XDG_RUNTIME_DIR, and
// "wayland-0" when none is given.
std::string WaylandProblem(const EnvironmentLookup& environment,
                           const DisplayConnectors& connectors) {
    if (IsSet(environment("WAYLAND_SOCKET")))
        return {}; // a connection handed over by whoever started us
    const char* given = environment("WAYLAND_DISPLAY");
    const std::string name = IsSet(given) ? given : "wayland-0";
    std::string path = name;
    if (!name.starts_with("/")) {
        const char* runtime = environment("XDG_RUNTIME_DIR");
        if (!IsSet(runtime))
            return "cannot reach the Wayland compositor " + Quoted(name) +
                   " (XDG_RUNTIME_DIR is not set)" + kAdvice;
        path = std::string(runtime) + "/" + name;
    }
    const std::string why = connectors.Wayland(path);
    if (why.empty())
        return {};
    return "cannot reach the Wayland compositor at " + Quoted(path) + " (" + why + ")" + kAdvice;
}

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
// Only one thread runs yet, so nothing else writes meanwhile.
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
    void Restore() {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};
#endif

std::string ConnectToX11(const std::string& name) {
#ifdef SCICALC_HAVE_XCB
    // The same connection the X11 platform makes, authorisation included.
    CapturedStandardError output;
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    const std::string refusal = output.Text();
    if (error == 0) {
        CloseProbeConnection();
        probeConnection = connection;
        qAddPreRoutine(CloseProbeConnection);
        return {};
    }
    xcb_disconnect(connection);
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "no such screen there";
    default:
        if (!refusal.empty())
            return "the X server refused the connection: " + refusal;
        return "no X server there";
    }
#else
    (void)name;
    return {}; // left to the platform to find out
#endif
}

std::string ConnectToWayland(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return "the path is too long";
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::strerror(errno);
    const int result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    close(fd);
    if (result == 0)
        return {};
    switch (error) {
    case ENOENT:
        return "no such socket";
    case ECONNREFUSED:
        return "no compositor listens on it";
    default:
        return std::strerror(error);
    }
}

} // namespace

std::vector<std::string> PlatformsQtWillTry(const EnvironmentLookup& environment, int argc,
                                            const char* const* argv) {
    if (const char* fromArguments = LastOptionValue(argc, argv, "-platform"))
        return SplitPlatformList(fromArguments);
    const char* asked = environment("QT_QPA_PLATFORM");
    if (IsSet(asked))
        return SplitPlatformList(asked);
    // Unasked, Qt tries its Wayland plugin first in a Wayland session and
    // falls back to X11.
    const char* session = environment("XDG_SESSION_TYPE");
    if (IsSet(environment("WAYLAND_DISPLAY")) ||
        (IsSet(session) && std::strcmp(session, "wayland") == 0))
        return {"wayland", "xcb"};
    return {"xcb"};
}

DisplayConnectors RealDisplayConnectors() {
    return {ConnectToX11, ConnectToWayland};
}

std::string UnreachableDisplayMessage(const EnvironmentLookup& environment, int argc,
                                      const char* const* argv,
                                      const DisplayConnectors& connectors) {
    std::string first;
    for (const std::string& platform : PlatformsQtWillTry(environment, argc, argv)) {
        std::string problem;
        if (platform == "xcb")
            problem = X11Problem(environment, argc, argv, connectors);
        else if (IsWayland(platform))
            problem = WaylandProblem(environment, connectors);
        if (problem.empty())
            return {}; // this one starts, or needs no display
        if (first.empty())
            first = problem;
    }
    return first;
}

bool ReportUnreachableDisplay(int argc, char** argv) {
    const std::string message = UnreachableDisplayMessage(
        [](const char* name) { return std::getenv(name); }, argc, argv, RealDisplayConnectors());
    if (message.empty())
        return false;
    std::fprintf(stderr, "scicalc: %s\n", message.c_str());
    return true;
}

} // namespace scicalc
