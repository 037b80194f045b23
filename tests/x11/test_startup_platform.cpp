// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the real program starts on where both a Wayland compositor
// and an X display are there, as in a desktop session with XWayland: native
// Wayland on a real compositor (Debian's weston, headless), X11 where the
// compositor offers no xdg-shell windows.

#include "support/WaylandStandIn.h"
#include "ui/startup/DisplayProbe.h"
#include "x11/XSession.h"

#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scicalc::x11 {
namespace {

const char* const kWeston = "/usr/bin/weston";

// weston with its headless back end on a socket of its own in runtime; its
// standard output and error go to the log.
class HeadlessWeston {
public:
    HeadlessWeston(const std::string& runtime, const std::string& socket, const std::string& log) {
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            const std::string runtimeEntry = "XDG_RUNTIME_DIR=" + runtime;
            const std::string socketOption = "--socket=" + socket;
            char* const environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"),
                                         const_cast<char*>(runtimeEntry.c_str()), nullptr};
            execle(kWeston, "weston", "--backend=headless-backend.so", socketOption.c_str(),
                   "--idle-time=0", static_cast<char*>(nullptr), environment);
            _exit(127);
        }
    }
    ~HeadlessWeston() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

private:
    pid_t pid_ = -1;
};

std::string Contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One request of the client as libwayland's WAYLAND_DEBUG trace shows it
// ("-> wl_surface@14.attach(wl_buffer@21, 0, 0)"): the interface of the
// object it is sent to, the request's name and its arguments as written.
struct TracedRequest {
    std::string Interface;
    std::string Name;
    std::string Arguments;
};

// The client's requests in the trace, in order. Releases write an object's
// id their own way (libwayland 1.21 "wl_buffer@21", 1.23 "wl_buffer#21")
// and may put a queue's name before the arrow; the request is read whatever
// the spelling of its ids.
std::vector<TracedRequest> RequestsIn(const std::string& trace) {
    static const std::regex request(R"(-> ([A-Za-z_0-9]+)[@#][0-9]+\.([A-Za-z_0-9]+)\((.*)\))");
    std::vector<TracedRequest> requests;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, request))
            requests.push_back({found[1], found[2], found[3]});
    }
    return requests;
}

bool Sent(const std::vector<TracedRequest>& requests, const std::string& interface,
          const std::string& name, const std::regex& arguments) {
    for (const auto& r : requests)
        if (r.Interface == interface && r.Name == name && std::regex_search(r.Arguments, arguments))
            return true;
    return false;
}

// What the program is started with besides the session's displays: nothing
// of the test's own session that could choose for it (empty counts as unset).
std::vector<std::string> Unnamed(std::vector<std::string> environment) {
    environment.insert(environment.end(),
                       {"QT_QPA_PLATFORM=", "XDG_SESSION_TYPE=", "QT_PLUGIN_PATH="});
    return environment;
}

TEST(StartupPlatform, NativeOnACompositorWithXdgShellThoughX11IsThere) {
    if (access(kWeston, X_OK) != 0)
        GTEST_SKIP() << "weston is not installed";
    if (!wayland::QtWaylandPluginInstalled())
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    const auto server = XServer::Start(QSize(640, 480));
    if (!server)
        GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    const HeadlessWeston weston(folder, "wayland-scicalc", folder + "/weston.log");
    const std::string socket = folder + "/wayland-scicalc";
    struct stat info;
    ASSERT_TRUE(WaitFor([&] { return stat(socket.c_str(), &info) == 0; }))
        << Contents(folder + "/weston.log");

    // The probe reads a real compositor's globals as it reads the stand-in's.
    const WaylandAnswer answer = AskWaylandCompositor(socket, std::chrono::seconds(10));
    EXPECT_EQ(answer.problem, "");
    EXPECT_TRUE(answer.offersXdgShell);

    // libwayland's own trace of the client's requests shows the window it
    // makes: an xdg-shell toplevel named by the launcher entry, drawn into.
    const std::string log = folder + "/scicalc.log";
    ChildProcess program(SCICALC_PROGRAM,
                         Unnamed({"DISPLAY=" + server->DisplayName(), "XDG_RUNTIME_DIR=" + folder,
                                  "WAYLAND_DISPLAY=wayland-scicalc", "WAYLAND_DEBUG=client"}),
                         log);
    // Drawn: a buffer (an object, not nil) attached to a surface.
    const std::regex anyArguments(""), appId(R"(^"io\.github\.scicalc\.scicalc"$)"),
        aBuffer(R"(^wl_buffer[@#][0-9]+,)");
    const auto drawn = [&] {
        const auto requests = RequestsIn(Contents(log));
        return Sent(requests, "xdg_toplevel", "set_app_id", appId) &&
               Sent(requests, "wl_surface", "attach", aBuffer);
    };
    EXPECT_TRUE(WaitFor(drawn, 20000)) << Contents(log).substr(0, 4000);
    EXPECT_TRUE(Sent(RequestsIn(Contents(log)), "xdg_surface", "get_toplevel", anyArguments));
    EXPECT_TRUE(WindowsOf(server->Connection(), program.Pid()).empty());
}

TEST(StartupPlatform, X11WhereTheCompositorOffersNoXdgShell) {
    if (!wayland::QtWaylandPluginInstalled())
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    const auto server = XServer::Start(QSize(640, 480));
    if (!server)
        GTEST_SKIP() << "Xvfb is not installed";
    using namespace wayland;
    StandIn compositor(
        Answering({Join({Global(1, "wl_compositor", 4), Global(2, "wl_shm", 1), CallbackDone()})}));
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    const std::string log = logs.path().toStdString() + "/scicalc.log";
    ChildProcess program(
        SCICALC_PROGRAM,
        Unnamed({"DISPLAY=" + server->DisplayName(), "XDG_RUNTIME_DIR=" + compositor.Folder(),
                 "WAYLAND_DISPLAY=" + StandIn::Name()}),
        log);
    EXPECT_TRUE(
        WaitFor([&] { return !WindowsOf(server->Connection(), program.Pid()).empty(); }, 20000))
        << Contents(log);
    EXPECT_TRUE(compositor.Connected());
}

} // namespace
} // namespace scicalc::x11
