// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a native client of weston, headless, as a user's Wayland
// session starts it: it paints into shared memory only, so no OpenGL driver
// (libEGL's vendor library, Mesa's DRI driver, LLVM, GBM) or Qt's OpenGL
// buffer integration may be loaded into it on the way to its first frame,
// and nothing may be written on standard error about leaving them out.
// A user's own choice of Qt's Wayland settings is kept.

#include "support/ChildProcess.h"
#include "support/WaylandStandIn.h"
#include "ui/QtRelease.h"

#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace scicalc::desktops {
namespace {

using testing::ChildProcess;

const char* const kWeston = "/usr/bin/weston";

std::string Contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// An object's id follows its interface behind "@" (libwayland 1.21) or
// "#" (1.23).
bool IsIdMark(const std::string& text, std::size_t at) {
    return at < text.size() && (text[at] == '@' || text[at] == '#');
}

// weston on its headless back end with the kiosk shell, which runs no
// client of its own, so every buffer in its trace is the program's; no
// on-screen keyboard either. libwayland's trace of the requests it receives
// (WAYLAND_DEBUG=server) and weston's own log go to one file. Stopped, and
// waited for, with the test.
class HeadlessWeston {
public:
    explicit HeadlessWeston(const std::string& folder)
        : folder_(folder), log_(folder + "/weston.log") {
        std::ofstream(folder + "/weston.ini") << "[core]\nidle-time=0\n[input-method]\npath=\n";
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            const std::string runtime = "XDG_RUNTIME_DIR=" + folder;
            const std::string config = "--config=" + folder + "/weston.ini";
            char* const environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"),
                                         const_cast<char*>(runtime.c_str()),
                                         const_cast<char*>("WAYLAND_DEBUG=server"), nullptr};
            execle(kWeston, "weston", "--backend=headless-backend.so", "--shell=kiosk-shell.so",
                   "--socket=wayland-scicalc", config.c_str(), static_cast<char*>(nullptr),
                   environment);
            _exit(127);
        }
    }
    ~HeadlessWeston() {
        if (pid_ > 0)
            testing::StopChild(pid_);
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    bool Listening() const {
        struct stat info;
        const std::string socket = folder_ + "/wayland-scicalc";
        return WaitFor([&] { return stat(socket.c_str(), &info) == 0; }, 20000);
    }
    // Whether a client has attached a buffer (an object, not nil) to a
    // surface: "wl_surface@14.attach(wl_buffer@21, 0, 0)", with the ids
    // spelt "wl_surface#14" by libwayland 1.23.
    bool BufferAttached() const {
        const std::string trace = Contents(log_);
        for (std::size_t at = trace.find("wl_surface"); at != std::string::npos;
             at = trace.find("wl_surface", at + 1)) {
            std::size_t next = at + std::strlen("wl_surface");
            if (!IsIdMark(trace, next))
                continue;
            next = trace.find_first_not_of("0123456789", next + 1);
            const std::string_view attach = ".attach(wl_buffer";
            if (next != std::string::npos && trace.compare(next, attach.size(), attach) == 0 &&
                IsIdMark(trace, next + attach.size()))
                return true;
        }
        return false;
    }
    std::string Log() const { return Contents(log_).substr(0, 4000); }

private:
    std::string folder_, log_;
    pid_t pid_ = -1;
};

// The files mapped into a running process, one path each.
std::vector<std::string> MappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (const auto slash = line.find('/'); slash != std::string::npos)
            files.push_back(line.substr(slash));
    return files;
}

// What of OpenGL is mapped: Qt's buffer integration plugins, an EGL vendor
// library (libglvnd's libEGL itself is linked by Qt's GUI library and loads
// no driver of its own), a DRI driver, LLVM (Mesa's software renderer) or
// GBM. One path a line, for the failure message.
std::string OpenGlMapped(pid_t pid) {
    const auto isOpenGl = [](const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        return path.find("/wayland-graphics-integration-client/") != std::string::npos ||
               path.find("/dri/") != std::string::npos || name.starts_with("libEGL_") ||
               name.ends_with("_dri.so") || name.starts_with("libLLVM") ||
               name.starts_with("libgbm.");
    };
    std::string found;
    for (const std::string& file : MappedFiles(pid))
        if (isOpenGl(file) && found.find(file) == std::string::npos)
            found += file + "\n";
    return found;
}

class Weston : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kWeston, X_OK) != 0)
            GTEST_SKIP() << "weston is not installed";
        if (!wayland::QtWaylandPluginInstalled())
            GTEST_SKIP() << "Qt's Wayland plugin is not installed";
        ASSERT_TRUE(runtime_.isValid());
        weston_ = std::make_unique<HeadlessWeston>(Folder());
        ASSERT_TRUE(weston_->Listening()) << weston_->Log();
    }

    std::string Folder() const { return runtime_.path().toStdString(); }

    // The program as a Wayland session starts it: the compositor named,
    // no X display, nothing of the test's own platform settings; then the
    // entries given.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& more) {
        std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + Folder(),
                                                "WAYLAND_DISPLAY=wayland-scicalc",
                                                "DISPLAY",
                                                "QT_QPA_PLATFORM",
                                                "XDG_SESSION_TYPE",
                                                "QT_PLUGIN_PATH",
                                                "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                                                "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
                                                "QT_LOGGING_RULES",
                                                "WAYLAND_DEBUG"};
        environment.insert(environment.end(), more.begin(), more.end());
        auto program = std::make_unique<ChildProcess>(SCICALC_PROGRAM, environment, ProgramLog());
        return program;
    }
    std::string ProgramLog() const { return Folder() + "/scicalc.log"; }

    QTemporaryDir runtime_;
    std::unique_ptr<HeadlessWeston> weston_;
};

TEST_F(Weston, TheFirstFrameLoadsNoOpenGlAndSaysNothing) {
    const auto program = Start({});
    ASSERT_TRUE(WaitFor([&] { return weston_->BufferAttached(); }, 20000))
        << Contents(ProgramLog()) << weston_->Log();
    EXPECT_EQ(OpenGlMapped(program->Pid()), "");
    EXPECT_EQ(Contents(ProgramLog()), "");
}

// The title bar setting is the program's only where the user has none: one
// who turns Qt's title bars on gets Qt's own behaviour, which on Qt 6.4
// loads the buffer integration to ask about them.
TEST_F(Weston, TheUsersOwnTitleBarSettingIsKept) {
    const auto program = Start({"QT_WAYLAND_DISABLE_WINDOWDECORATION=0"});
    ASSERT_TRUE(WaitFor([&] { return weston_->BufferAttached(); }, 20000))
        << Contents(ProgramLog()) << weston_->Log();
    EXPECT_EQ(OpenGlMapped(program->Pid()).find("/wayland-graphics-integration-client/") !=
                  std::string::npos,
              qt_release::kWaylandDecorationCheckLoadsOpenGL)
        << OpenGlMapped(program->Pid());
}

} // namespace
} // namespace scicalc::desktops
