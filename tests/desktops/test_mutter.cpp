// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc as a native Wayland client of GNOME's compositor, mutter, nested
// on a private Xvfb and driven by real pointer and key events: the start,
// a right-button and a left-button drag, where the error box and the About
// window open, the drag of the About picture, the copy, the close icon and
// the minimise icon. The output's
// scale is SCICALC_TEST_SCALE (1 when unset; a fraction turns on mutter's
// fractional scaling).
//
// mutter tells no client where its windows are; the test finds them on the
// screen, by what changed against a grab taken before they appeared.

#include "assets/KeyTable.h"
#include "assets/WindowPlaces.h"
#include "desktops/MutterSession.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/ProbeTexts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

// X keysyms, without Xlib's header (its macros clash with Qt's).
constexpr unsigned long kXkControlL = 0xffe3, kXkC = 0x0063, kXkReturn = 0xff0d;

namespace scicalc::desktops {
namespace {

using x11::WaitFor;

double TestScale() {
    const char* scale = std::getenv("SCICALC_TEST_SCALE");
    return scale && std::atof(scale) > 1 ? std::atof(scale) : 1;
}

const QString kShots =
    QString(SCICALC_SCREENSHOTS) + "/" + QString::number(TestScale()).replace('.', '_') + "x";

// The output, in logical pixels, large enough for the About window (1000 ×
// 528) to open over a main window that stands away from the output's centre.
constexpr QSize kOutput(1600, 1000);

class Mutter : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QDir().mkpath(kShots);
        session =
            MutterSession::Start(kOutput * TestScale(), TestScale(), kShots.toStdString(), &whyNot);
        if (!session)
            return;
        empty = session->SettledScreen();
        program = StartProgram("scicalc");
    }

    static void TearDownTestSuite() {
        program.reset();
        session.reset();
    }

    void SetUp() override {
        if (!session)
            GTEST_SKIP() << whyNot;
    }

    static std::unique_ptr<x11::ChildProcess> StartProgram(const std::string& name) {
        std::vector<std::string> environment = session->ClientEnvironment();
        // The protocol's trace, read for the windows' parent relations.
        environment.push_back("WAYLAND_DEBUG=client");
        return std::make_unique<x11::ChildProcess>(
            SCICALC_PROGRAM, environment, (kShots + "/" + name.c_str() + ".log").toStdString());
    }

    static double Scale() { return session->ScreenScale(); }
    static QPoint Device(QPoint logical) { return logical * Scale(); } // rounded

    // The main window on the screen, found against the empty output; its
    // size in device pixels is 226 × 304 times the scale, give or take the
    // rounded corners' and edges' pixels that are near the background's.
    static QRect FindMainWindow(const QImage& screen) {
        const QRect changed = ChangedArea(empty, screen);
        const QSize expected = QSize(kMainWindowWidth, kMainWindowHeight) * Scale();
        if (std::abs(changed.width() - expected.width()) > 4 ||
            std::abs(changed.height() - expected.height()) > 4)
            return QRect();
        return changed;
    }
    static QRect MainWindow() {
        session->ParkPointer();
        const QImage screen = session->SettledScreen();
        const QRect main = FindMainWindow(screen);
        if (main.isNull())
            Save(screen, "no-main-window");
        return main;
    }
    static QRect AwaitMainWindow() {
        QRect main;
        WaitFor([&] { return !(main = MainWindow()).isNull(); }, 15000);
        return main;
    }

    // Whether the output comes back to what it showed before any window;
    // what stayed is saved and told when it does not.
    static bool OutputEmptied() {
        QImage screen;
        if (WaitFor([&] { return ChangedArea(empty, screen = session->SettledScreen()).isEmpty(); },
                    30000))
            return true;
        const QRect stayed = ChangedArea(empty, screen);
        std::printf("left on the output: (%d, %d) %dx%d\n", stayed.x(), stayed.y(), stayed.width(),
                    stayed.height());
        Save(screen, "not-emptied");
        return false;
    }

    static void Save(const QImage& image, const QString& name) {
        image.save(kShots + "/" + name + ".png");
    }

    void ClickKeys(QRect main, std::string_view keys) {
        for (int tag : testing::KeyTags(keys)) {
            const KeySkin& key = SkinOfTag(tag);
            session->Pointer().Click(main.topLeft() +
                                     Device(QPoint(key.Left + key.Width / 2, key.Top + 10)));
        }
    }
    void ClickIcon(QRect main, const ChromeIconPlace& icon) {
        session->Pointer().Click(main.topLeft() + Device(QPoint(icon.Left + 8, kIconTop + 8)));
    }

    // A drag by the background with a button, then the pointer moving on
    // with no button held; the main window's place before, once the button
    // is up (the pointer gone on to its parking place), and after further
    // moves across the output.
    struct DragResult {
        QRect before, atRelease, afterwards;
    };
    DragResult Drag(unsigned button, QPoint travel) {
        DragResult result;
        result.before = MainWindow();
        // The background left of the keypad, below the display.
        const QPoint from = result.before.topLeft() + Device(QPoint(6, 160));
        x11::Pointer& pointer = session->Pointer();
        pointer.MoveTo(from);
        pointer.Press(button);
        pointer.Glide(from, from + travel, 12);
        QThread::msleep(200);
        pointer.Release(button);
        QThread::msleep(200);
        result.atRelease = MainWindow();
        const QPoint corner = QPoint(40, 40) * Scale();
        pointer.Glide(corner, corner + QPoint(300, 200) * Scale(), 8);
        result.afterwards = MainWindow();
        return result;
    }

    // The window that opens at an action: what changed on the screen, once
    // it has settled.
    QRect OpenedBy(const std::function<void()>& action, const QString& name) {
        session->ParkPointer();
        const QImage before = session->SettledScreen();
        action();
        session->ParkPointer();
        QRect opened;
        WaitFor([&] { return !ChangedArea(before, session->Screen()).isEmpty(); }, 10000);
        const QImage after = session->SettledScreen();
        Save(after, name);
        opened = ChangedArea(before, after);
        return opened;
    }

    static std::string Trace() {
        std::ifstream log((kShots + "/scicalc.log").toStdString());
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }
    // How many toplevels the program has made with a parent, by the trace of
    // its requests (set_parent with an object, never with nil).
    static int ParentedToplevels() {
        const QString trace = QString::fromStdString(Trace());
        static const QRegularExpression request(
            R"(->\s*xdg_toplevel[@#]\d+\.set_parent\(xdg_toplevel[@#]\d+\))");
        return int(trace.count(request));
    }

    static inline std::string whyNot;
    static inline std::unique_ptr<MutterSession> session;
    static inline QImage empty;
    static inline std::unique_ptr<x11::ChildProcess> program;
};

TEST_F(Mutter, A_StartsAsNativeWaylandClient) {
    // The program has no X display to go to (mutter runs without XWayland
    // and DISPLAY is unset for it): a window on the output is a Wayland one.
    const QRect main = AwaitMainWindow();
    Save(session->Screen(), "started");
    ASSERT_FALSE(main.isNull()) << "no main window appeared on mutter's output";
    EXPECT_FALSE(program->ExitCode().has_value());
    EXPECT_NE(Trace().find("xdg_toplevel"), std::string::npos) << "no xdg toplevel in the trace";
}

TEST_F(Mutter, B_RightButtonDragEndsWithItsRelease) {
    const DragResult drag = Drag(3, QPoint(160, 90) * Scale());
    ASSERT_FALSE(drag.before.isNull());
    // A window stuck to the pointer goes with it to where the pointer is
    // parked, partly off the output, and is found nowhere whole.
    ASSERT_FALSE(drag.atRelease.isNull()) << "the window went with the pointer after the release";
    ASSERT_FALSE(drag.afterwards.isNull()) << "the window went with the pointer after the release";
    // mutter would hold a move started by this button past its release; the
    // program does not start one, and the window never follows a pointer
    // with no button held.
    EXPECT_EQ(drag.afterwards.topLeft(), drag.atRelease.topLeft())
        << "the window followed the pointer after the right button came up";
    std::printf("right drag: moved by (%d, %d) device pixels while held\n",
                drag.atRelease.x() - drag.before.x(), drag.atRelease.y() - drag.before.y());
    // A left click afterwards lands on the window as a click, not as the end
    // of a move.
    const QRect main = MainWindow();
    session->Pointer().Click(main.topLeft() + Device(QPoint(6, 160)));
    session->ParkPointer();
    EXPECT_EQ(MainWindow().topLeft(), main.topLeft());
}

TEST_F(Mutter, C_LeftButtonDragMovesUntilItsRelease) {
    // To where the boxes opening over the main window cannot be mistaken
    // for boxes opening on the output's centre or its top-left corner.
    const QRect before = MainWindow();
    ASSERT_FALSE(before.isNull());
    const QPoint target = Device(QPoint(600, 640));
    const DragResult drag = Drag(1, target - before.topLeft());
    ASSERT_FALSE(drag.atRelease.isNull()) << "the window went with the pointer after the release";
    ASSERT_FALSE(drag.afterwards.isNull()) << "the window went with the pointer after the release";
    EXPECT_LE((drag.atRelease.topLeft() - target).manhattanLength(), 3)
        << "the window did not follow the drag";
    EXPECT_EQ(drag.afterwards.topLeft(), drag.atRelease.topLeft())
        << "the window followed the pointer after the left button came up";
}

TEST_F(Mutter, D_ErrorBoxOpensOverTheMainWindow) {
    const QRect main = MainWindow();
    ASSERT_FALSE(main.isNull());
    ClickKeys(main, "AC 1 / 0");
    const QRect box = OpenedBy([&] { ClickKeys(main, "="); }, "error-box");
    ASSERT_FALSE(box.isNull()) << "no error box appeared";
    std::printf("main window at (%d, %d), error box at (%d, %d) %dx%d\n", main.x(), main.y(),
                box.x(), box.y(), box.width(), box.height());
    EXPECT_TRUE(main.contains(box.center())) << "the box opened away from the main window";
    // The box names the main window as its parent.
    EXPECT_GE(ParentedToplevels(), 1);
    // Return takes its OK button; the screen is then the main window alone.
    session->TypeKey(kXkReturn);
    EXPECT_TRUE(WaitFor([&] { return MainWindow().topLeft() == main.topLeft(); }, 10000))
        << "the box did not close";
}

TEST_F(Mutter, E_AboutWindowOpensOverTheMainWindow) {
    const QRect main = MainWindow();
    ASSERT_FALSE(main.isNull());
    const int parentedBefore = ParentedToplevels();
    const QRect about = OpenedBy([&] { ClickIcon(main, kAboutIcon); }, "about");
    ASSERT_FALSE(about.isNull()) << "no About window appeared";
    std::printf("main window at (%d, %d), About window at (%d, %d) %dx%d\n", main.x(), main.y(),
                about.x(), about.y(), about.width(), about.height());
    EXPECT_LE(std::abs(about.width() - qRound(1000 * Scale())), 2);
    EXPECT_TRUE(main.contains(about.center())) << "the About window opened away from the main one";
    // Its parent relation: the window lists show it with the main window.
    EXPECT_GT(ParentedToplevels(), parentedBefore);

    // The picture drags as the main window's background does: the right
    // button moves nothing here, the left one moves the window until it
    // comes up, and after the release nothing follows the pointer.
    x11::Pointer& pointer = session->Pointer();
    const QPoint onPicture = about.topLeft() + Device(QPoint(100, 450));
    const QPoint travel = QPoint(-150, -100) * Scale();
    const auto dragPicture = [&](unsigned button) {
        pointer.MoveTo(onPicture);
        pointer.Press(button);
        pointer.Glide(onPicture, onPicture + travel, 12);
        QThread::msleep(200);
        pointer.Release(button);
        QThread::msleep(200);
        session->ParkPointer();
        const QImage atRelease = session->SettledScreen();
        pointer.Glide(QPoint(40, 40) * Scale(), QPoint(340, 240) * Scale(), 8);
        session->ParkPointer();
        return ChangedArea(atRelease, session->SettledScreen()).isEmpty();
    };
    session->ParkPointer();
    const QImage rest = session->SettledScreen();
    EXPECT_TRUE(dragPicture(3)) << "the About window followed the pointer after the release";
    EXPECT_TRUE(ChangedArea(rest, session->SettledScreen()).isEmpty())
        << "a right-button drag moved the About window";
    EXPECT_TRUE(dragPicture(1)) << "the About window followed the pointer after the release";
    // Its top-left corner is the top-left of all that is shown: the main
    // window lies within the About window's columns.
    const QRect shown = ChangedArea(empty, session->SettledScreen());
    std::printf("About window dragged by (%d, %d) to (%d, %d)\n", travel.x(), travel.y(), shown.x(),
                shown.y());
    EXPECT_LE((shown.topLeft() - (about.topLeft() + travel)).manhattanLength(), 3)
        << "the About window did not follow the left-button drag";

    session->Pointer().Click(
        about.topLeft() + travel +
        Device(QPoint(kOkPlace.Left + kOkPlace.Width / 2, kOkPlace.Top + kOkPlace.Height / 2)));
    session->ParkPointer();
    EXPECT_TRUE(WaitFor([&] { return !MainWindow().isNull(); }, 10000))
        << "the About window did not close";
    const QRect mainAfter = MainWindow();
    std::printf("main window after the About window's drag at (%d, %d)\n", mainAfter.x(),
                mainAfter.y());
}

TEST_F(Mutter, F_CopyGoesToTheClipboard) {
    if (!Installed("wl-paste"))
        GTEST_SKIP() << "wl-paste (wl-clipboard) is not installed";
    const QRect main = MainWindow();
    ASSERT_FALSE(main.isNull());
    ClickKeys(main, "AC 1 / 3 =");
    std::string pasted;
    // Pressed again while nothing arrives: the keyboard may come back to the
    // main window a moment after the About window has gone.
    WaitFor(
        [&] {
            session->TypeKey(kXkC, {kXkControlL});
            const std::string out = (kShots + "/paste.txt").toStdString();
            HostProcess paste({"wl-paste", "--no-newline"}, session->ClientEnvironment(), out);
            paste.WaitForExit(5000);
            std::ifstream file(out);
            std::getline(file, pasted);
            return pasted == testing::probe::OneThird();
        },
        20000);
    EXPECT_EQ(pasted, testing::probe::OneThird());
}

TEST_F(Mutter, G_CloseIconEndsTheProgram) {
    const QRect main = MainWindow();
    ASSERT_FALSE(main.isNull());
    ClickIcon(main, kCloseIcon);
    const auto code = program->WaitForExit(10000);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
    session->ParkPointer();
    EXPECT_TRUE(OutputEmptied()) << "a window stayed on the screen";
}

TEST_F(Mutter, H_MinimiseIconTakesTheWindowOff) {
    program = StartProgram("scicalc-minimise");
    const QRect main = AwaitMainWindow();
    ASSERT_FALSE(main.isNull());
    ClickIcon(main, kMinimizeIcon);
    session->ParkPointer();
    EXPECT_TRUE(OutputEmptied()) << "the main window stayed on the screen";
    EXPECT_FALSE(program->ExitCode().has_value()) << "minimising ended the program";
}

} // namespace
} // namespace scicalc::desktops
