// SPDX-License-Identifier: GPL-3.0-or-later
// The X server goes while the program runs: whatever the program is doing
// (resting, the About window or the error box open), it says so once, in
// one "scicalc: ..." line, and exits with status 1 within a bounded time.
// The line is read for its meaning: it names the X server.

#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace scicalc::x11 {
namespace {

using testing::kAboutIconCentre;
using testing::KeyCentre;
using testing::kMainSize;

// What the program is doing when the server goes; true once it is.
struct State {
    const char* name;
    std::function<bool(Display*, pid_t, QPoint mainAt)> enter;
};

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

bool SecondWindow(Display* display, pid_t pid) {
    return WaitFor([&] { return WindowsOf(display, pid).size() == 2; });
}

const State kStates[] = {
    {"Resting", [](Display*, pid_t, QPoint) { return true; }},
    {"AboutWindowOpen",
     [](Display* display, pid_t pid, QPoint main) {
         Pointer(display).Click(main + kAboutIconCentre);
         return SecondWindow(display, pid);
     }},
    {"ErrorBoxOpen",
     [](Display* display, pid_t pid, QPoint main) {
         Pointer pointer(display);
         for (KeyTag key : {KeyTag::Digit1, KeyTag::Divide, KeyTag::Digit0, KeyTag::Equals})
             pointer.Click(main + KeyCentre(key));
         return SecondWindow(display, pid);
     }},
};

class ServerDeath : public ::testing::TestWithParam<State> {};

TEST_P(ServerDeath, IsSaidOnceInOneLine) {
    const State& state = GetParam();
    std::unique_ptr<XServer> server = XServer::Start(QSize(1024, 768));
    if (!server)
        GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string log = folder.path().toStdString() + "/output";
    ChildProcess program(SCICALC_PROGRAM,
                         {"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb",
                          "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + folder.path().toStdString()},
                         log);
    std::vector<TopWindow> windows;
    ASSERT_TRUE(WaitFor(
        [&] {
            windows = WindowsOf(server->Connection(), program.Pid());
            return windows.size() == 1 && windows.front().geometry.size() == kMainSize;
        },
        30000))
        << "no main window appeared";
    ASSERT_TRUE(
        state.enter(server->Connection(), program.Pid(), windows.front().geometry.topLeft()))
        << "could not get to " << state.name;

    server.reset();
    // Generous for an emulated or loaded machine; the program itself takes
    // a few milliseconds.
    const std::optional<int> status = program.WaitForExit(20000);
    QFile file(QString::fromStdString(log));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string output = file.readAll().toStdString();
    ASSERT_TRUE(status) << "still running; it said: " << output;
    EXPECT_EQ(*status, 1) << output;
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    EXPECT_TRUE(output.starts_with("scicalc: ")) << output;
    EXPECT_NE(QString::fromStdString(output).toLower().indexOf("x server"), -1) << output;
}

INSTANTIATE_TEST_SUITE_P(States, ServerDeath, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace scicalc::x11
