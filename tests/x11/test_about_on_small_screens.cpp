// SPDX-License-Identifier: GPL-3.0-or-later
// The About window on screens smaller than itself, on a real X server with
// real pointer events. "&Ok" is its only way out while the main window takes
// no input, so it must always come up with "&Ok" on the screen: at its first
// showing, centred, and after a drag took "&Ok" off the screen and the window
// was closed another way (here, as a window manager's close button would).

#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <QThread>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>

namespace scicalc::x11 {
namespace {

const QSize kAboutSize(1000, 528);
using testing::kMainSize;
const QRect kOk(327, 250, 20, 16); // "&Ok" in the About window
const QPoint kOkClick(337, 258);   // where a user clicks it
using testing::kAboutIconCentre;
// The close icon's left part: on screen even at 200 wide.
const QPoint kCloseIconLeftPart = testing::kCloseIconCentre - QPoint(6, 0);

// The window manager's close: WM_DELETE_WINDOW, as its close button sends it.
void AskToClose(Display* x, WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XSync(x, False);
}

// Windows come and go while the test looks at them (a tool tip, the About
// window closing); a request about one just gone is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

class AboutOnSmallScreen : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        screen = QRect(QPoint(0, 0), GetParam());
        XSetErrorHandler(IgnoreXErrors);
        server = XServer::Start(GetParam());
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
        std::filesystem::create_directories(SCICALC_SCREENSHOTS);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb"},
            Shot("log"));
        pointer = std::make_unique<Pointer>(server->Connection());
        ASSERT_TRUE(WaitFor([&] { return bool(WindowSized(kMainSize)); }))
            << "no main window appeared";
    }

    void TearDown() override {
        program.reset();
        server.reset();
    }

    std::string Shot(const std::string& what) const {
        return std::string(SCICALC_SCREENSHOTS) + "/about-" + std::to_string(screen.width()) + "x" +
               std::to_string(screen.height()) + "-" + what + (what == "log" ? ".txt" : ".png");
    }

    std::optional<TopWindow> WindowSized(QSize size) const {
        for (const TopWindow& window : WindowsOf(server->Connection(), program->Pid()))
            if (window.geometry.size() == size)
                return window;
        return std::nullopt;
    }

    TopWindow OpenAbout() {
        const QPoint main = WindowSized(kMainSize)->geometry.topLeft();
        pointer->Click(main + kAboutIconCentre);
        std::optional<TopWindow> about;
        EXPECT_TRUE(WaitFor([&] { return bool(about = WindowSized(kAboutSize)); }))
            << "no About window";
        return about.value_or(TopWindow{});
    }

    bool AboutClosed() const {
        return WaitFor([&] { return !WindowSized(kAboutSize); });
    }

    QRect screen;
    std::unique_ptr<XServer> server;
    std::unique_ptr<ChildProcess> program;
    std::unique_ptr<Pointer> pointer;
};

TEST_P(AboutOnSmallScreen, OkIsAlwaysOnTheScreen) {
    // First showing: centred, then moved just far enough for "&Ok".
    TopWindow about = OpenAbout();
    ASSERT_NE(about.id, 0u);
    EXPECT_TRUE(screen.contains(kOk.translated(about.geometry.topLeft())))
        << "Ok at " << about.geometry.x() + kOk.x() << "," << about.geometry.y() + kOk.y();
    QThread::msleep(300); // let it paint
    GrabScreen(server->Connection(), screen).save(QString::fromStdString(Shot("first")));
    pointer->Click(about.geometry.topLeft() + kOkClick);
    ASSERT_TRUE(AboutClosed()) << "Ok did not close it";

    // Shown again where it was left; dragged by the picture until "&Ok" is
    // past the bottom right of the screen.
    about = OpenAbout();
    const QPoint grip(5, 5), drop = screen.bottomRight() - QPoint(5, 5);
    pointer->MoveTo(grip);
    pointer->Press();
    pointer->Glide(grip, drop, 12);
    pointer->Release();
    const QPoint dragged = about.geometry.topLeft() + (drop - grip);
    ASSERT_TRUE(WaitFor([&] {
        const auto now = WindowSized(kAboutSize);
        return now && now->geometry.topLeft() == dragged;
    })) << "the drag did not move it";
    ASSERT_FALSE(screen.contains(dragged + kOkClick));
    AskToClose(server->Connection(), about.id);
    ASSERT_TRUE(AboutClosed()) << "the window manager's close did not close it";

    // Reopened: back by the least move, "&Ok" in the bottom right corner.
    about = OpenAbout();
    EXPECT_EQ(kOk.translated(about.geometry.topLeft()).bottomRight(), screen.bottomRight());
    QThread::msleep(300);
    GrabScreen(server->Connection(), screen).save(QString::fromStdString(Shot("reopened")));
    pointer->Click(about.geometry.topLeft() + kOkClick);
    ASSERT_TRUE(AboutClosed()) << "Ok did not close it";

    // And the main window takes input again: its close icon ends the program.
    pointer->Click(WindowSized(kMainSize)->geometry.topLeft() + kCloseIconLeftPart);
    EXPECT_EQ(program->WaitForExit(10000), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Screens, AboutOnSmallScreen,
                         ::testing::Values(QSize(320, 240), QSize(200, 200)), [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
} // namespace scicalc::x11
