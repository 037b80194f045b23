// SPDX-License-Identifier: GPL-3.0-or-later
// The drag by the background where a window manager offers its own move
// (_NET_WM_MOVERESIZE), on a server of its own. This process stands in for
// the window manager: it announces the move on the root window and hears
// the requests, but takes the pointer for none of them, as a window manager
// that is a moment late does. The program must then cancel the move it
// asked for once the release has reached it, and must never ask for the
// window manager's move, which ends only on the left button, for another
// button.

#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace scicalc::x11 {
namespace {

constexpr long kMove = 8;
constexpr long kCancel = 11;

// One move request: its action and its source (0 unsaid, 1 an ordinary
// application).
struct Request {
    long action;
    long source;
    bool operator==(const Request&) const = default;
};

class WindowManagerMove : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        Display* x = server->Connection();
        moveResize = XInternAtom(x, "_NET_WM_MOVERESIZE", False);
        Atom supported = moveResize;
        XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTED", False), XA_ATOM,
                        32, PropModeReplace, reinterpret_cast<unsigned char*>(&supported), 1);
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        XSync(x, False);
        std::filesystem::create_directories(SCICALC_SCREENSHOTS);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb"},
            std::string(SCICALC_SCREENSHOTS) + "/scicalc-window-manager-move.log");
    }

    static void TearDownTestSuite() {
        program.reset();
        server.reset();
    }

    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(WaitFor([] { return !MainWindow().isNull(); })) << "no main window appeared";
        Requests(); // forget what came before
    }

    static QRect MainWindow() {
        for (const TopWindow& window : WindowsOf(server->Connection(), program->Pid()))
            if (window.geometry.size() == testing::kMainSize)
                return window.geometry;
        return QRect();
    }

    // The move requests that reached the root window since the last call.
    static std::vector<Request> Requests() {
        Display* x = server->Connection();
        std::vector<Request> requests;
        XSync(x, False);
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == ClientMessage && event.xclient.message_type == moveResize)
                requests.push_back({event.xclient.data.l[2], event.xclient.data.l[4]});
        }
        return requests;
    }

    static inline std::unique_ptr<XServer> server;
    static inline std::unique_ptr<ChildProcess> program;
    static inline Atom moveResize = 0;
    Pointer pointer{server ? server->Connection() : nullptr};
};

TEST_F(WindowManagerMove, AQuickLeftClickOnTheBackgroundCancelsTheMoveItAskedFor) {
    const QRect before = MainWindow();
    pointer.Click(before.topLeft() + QPoint(100, 290));
    std::vector<Request> requests;
    const Request cancel{kCancel, 1};
    WaitFor([&] {
        for (const Request& request : Requests())
            requests.push_back(request);
        return std::find(requests.begin(), requests.end(), cancel) != requests.end();
    });
    // Qt sends a cancel of its own (source 0) at the release, which Openbox,
    // for one, leaves unheeded: the window then follows the pointer with no
    // button down. The program's own cancel comes after it.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().action, kMove);
    EXPECT_EQ(requests.back(), cancel);
    EXPECT_EQ(MainWindow(), before);
}

TEST_F(WindowManagerMove, ARightDragMovesTheWindowByItselfAndEndsWithTheRelease) {
    const QRect before = MainWindow();
    const QPoint from = before.topLeft() + QPoint(100, 290);
    pointer.MoveTo(from);
    pointer.Press(3);
    pointer.Glide(from, from + QPoint(-60, -40));
    pointer.Release(3);
    pointer.Glide(from + QPoint(-60, -40), from + QPoint(40, 40));
    EXPECT_TRUE(WaitFor(
        [&] { return MainWindow().topLeft() == before.topLeft() + QPoint(-60, -40); }, 5000))
        << "the window is at " << MainWindow().x() << ", " << MainWindow().y();
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace scicalc::x11
