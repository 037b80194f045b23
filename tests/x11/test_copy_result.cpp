// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the result on a real X server: 7 ÷ 3 = clicked with real pointer
// events, Ctrl+C and Ctrl+Insert pressed as a keyboard would, and the
// clipboard read by another program (xclip) while scicalc owns it, as a
// user pasting elsewhere does. The display must not change.

#include "assets/WindowPlaces.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <QThread>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace scicalc::x11 {
namespace {

using testing::KeyCentre;
using testing::kMainSize;

const QRect kDisplayArea(kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width,
                         kDisplayPlace.Height);

// A key held with Control, through XTest, as the keyboard gives it.
void PressWithControl(Display* x, unsigned long keysym) {
    const unsigned control = XKeysymToKeycode(x, XK_Control_L);
    const unsigned key = XKeysymToKeycode(x, keysym);
    XTestFakeKeyEvent(x, control, True, CurrentTime);
    XTestFakeKeyEvent(x, key, True, CurrentTime);
    XTestFakeKeyEvent(x, key, False, CurrentTime);
    XTestFakeKeyEvent(x, control, False, CurrentTime);
    XSync(x, False);
    QThread::msleep(100);
}

bool XclipInstalled() {
    return access("/usr/bin/xclip", X_OK) == 0;
}

// The clipboard's text as another client reads it; "" when there is none.
std::string ClipboardOf(const std::string& display) {
    const std::string command =
        "DISPLAY=" + display + " timeout 10 xclip -o -selection clipboard 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

class CopyResult : public ::testing::Test {
protected:
    void SetUp() override {
        server = XServer::Start(QSize(640, 480));
        if (!server || !XclipInstalled())
            GTEST_SKIP() << "Xvfb or xclip is not installed";
        std::filesystem::create_directories(SCICALC_SCREENSHOTS);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb"},
            std::string(SCICALC_SCREENSHOTS) + "/scicalc-copy-result.log");
        ASSERT_TRUE(WaitFor([&] { return Main().id != 0; })) << "no main window appeared";
    }

    void TearDown() override {
        program.reset();
        server.reset();
    }

    Display* X() const { return server->Connection(); }
    TopWindow Main() const {
        for (const TopWindow& window : WindowsOf(X(), program->Pid()))
            if (window.geometry.size() == kMainSize)
                return window;
        return {};
    }
    QImage DisplayShown() const {
        return GrabScreen(X(), kDisplayArea.translated(Main().geometry.topLeft()));
    }
    void ClickKeys(std::initializer_list<int> tags) {
        Pointer pointer(X());
        for (int tag : tags)
            pointer.Click(Main().geometry.topLeft() + KeyCentre(tag));
    }
    // The clipboard's text after the copy keys, pressed again while it does
    // not say `expected`: the keys queue behind the clicks, and under an
    // emulator the program can be seconds behind the X server.
    std::string CopiedWith(unsigned long keysym, const std::string& expected) {
        std::string copied;
        for (int attempt = 0; attempt < 10 && copied != expected; ++attempt) {
            PressWithControl(X(), keysym);
            WaitFor([&] { return (copied = ClipboardOf(server->DisplayName())) == expected; },
                    2000);
        }
        return copied;
    }
    // The display once two reads a moment apart agree: the copy above has
    // shown the keys were handled, and their repaint follows it closely.
    QImage SettledDisplay() {
        QImage now = DisplayShown(), before;
        WaitFor([&] {
            before = now;
            QThread::msleep(200);
            return (now = DisplayShown()) == before;
        });
        return now;
    }

    std::unique_ptr<XServer> server;
    std::unique_ptr<ChildProcess> program;
};

TEST_F(CopyResult, CtrlCAndCtrlInsertPutTheDisplayOnTheClipboard) {
    const QImage zero = SettledDisplay();
    ClickKeys({7, 13, 3, 14}); // 7 ÷ 3 =

    // Active, as a window manager makes the window the user clicked.
    XSetInputFocus(X(), Main().id, RevertToPointerRoot, CurrentTime);
    XSync(X(), False);
    EXPECT_EQ(CopiedWith(XK_c, testing::probe::SevenThirds()), testing::probe::SevenThirds());
    const QImage result = SettledDisplay();
    ASSERT_NE(result, zero) << "the keys did nothing";
    PressWithControl(X(), XK_c);
    EXPECT_EQ(ClipboardOf(server->DisplayName()), testing::probe::SevenThirds());
    EXPECT_EQ(SettledDisplay(), result) << "the copy changed the display";

    // The calculator was left as it was: the sum goes on from the result,
    // and the other copy key takes the new one.
    ClickKeys({10, 1, 14}); // + 1 =
    EXPECT_EQ(CopiedWith(XK_Insert, testing::probe::TenThirds()), testing::probe::TenThirds());
    EXPECT_NE(SettledDisplay(), result);
    GrabScreen(X(), Main().geometry).save(QString(SCICALC_SCREENSHOTS) + "/copied-result.png");
}

} // namespace
} // namespace scicalc::x11
