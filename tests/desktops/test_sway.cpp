// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc under sway, the real compositor, headless, at the output scale
// given by SCICALC_TEST_SCALE (1, 2 or a fraction such as 1.5): the program
// chooses Wayland itself and comes up as a native window; a sum by pointer
// and its copy; a drag of the background with either button, ended by its
// release; where the error box and the About window open; minimise and
// close; and what reaches the screen at the scale. What sway does is read
// from sway itself, through its IPC; what the client asked for, from
// libwayland's own trace of its requests. The cases share one sway and one
// client, in order.
//
// sway places a new window centred on the output, whatever its parent;
// the program, given sway's IPC socket as sway gives it to the programs of
// its session, moves its boxes over the main window and its About window
// where the program's own rule puts it. The cases print where each opened
// (the README's table of desktops is made from it) and hold the program to
// that, and to what must be true anywhere: a box is on the output, has the
// keyboard, and the main window takes no input meanwhile.

#include "assets/KeyTable.h"
#include "assets/WindowPlaces.h"
#include "desktops/SwaySession.h"
#include "desktops/TaskBarList.h"
#include "desktops/VirtualInput.h"
#include "support/ChildProcess.h"
#include "support/KeyNotation.h"
#include "support/ProbeTexts.h"
#include "support/SkinPoints.h"
#include "tests/ui/SkinColours.h"
#include "ui/ApplicationTitle.h"
#include "ui/MainWindow.h"
#include "ui/PictureStore.h"
#include "ui/WindowRegion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <regex>
#include <thread>

namespace scicalc::desktops {
namespace {

const QString kShots = SCICALC_SCREENSHOTS;
constexpr QSize kOutput(1280, 1024); // logical pixels, at every scale
using testing::kMainSize;
constexpr QSize kAboutSize(1000, 528);
const QString kAppId = "io.github.scicalc.scicalc";
const QPoint kBackground(100, 290); // bare background below the keys
using testing::kAboutIconCentre;
using testing::kCloseIconCentre;
using testing::KeyCentre;
using testing::kMinimizeIconCentre;
const QPoint kOkCentre(kOkPlace.Left + kOkPlace.Width / 2, kOkPlace.Top + kOkPlace.Height / 2);

QString ScaleFromEnvironment() {
    const QString scale = qEnvironmentVariable("SCICALC_TEST_SCALE");
    return scale.isEmpty() ? "1" : scale;
}

QRect Scaled(const QRect& logical, double scale) {
    return QRect(qRound(logical.x() * scale), qRound(logical.y() * scale),
                 qRound(logical.width() * scale), qRound(logical.height() * scale));
}

// The main window as this program draws it at a device pixel ratio.
QImage Drawn(double scale) {
    MainWindow reference;
    QImage image(Scaled(QRect(QPoint(0, 0), kMainSize), scale).size(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    reference.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string Contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Whether libwayland's trace of the client's requests and events has a
// line matching pattern (its spelling of an object, "xdg_toplevel@5" or
// "xdg_toplevel#5", differs between releases).
bool TracedIn(const QString& trace, const char* pattern) {
    return std::regex_search(Contents(trace), std::regex(pattern));
}

// Where a window opened, in words: over the main window (the main
// window's centre lies in it), centred on the output, or neither.
std::string Placement(const QRect& window, const QRect& main) {
    if (window.contains(main.center()))
        return "over the main window";
    const QPoint off = window.center() - QRect(QPoint(0, 0), kOutput).center();
    if (std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2)
        return "centred on the output";
    return "elsewhere";
}

class Sway : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "desktops_test_sway";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        QDir().mkpath(kShots);
        session = SwaySession::Start(kOutput, ScaleFromEnvironment());
        if (!session)
            return;
        session->KeepLogAt(kShots + "/sway-" + Scale() + "x.log");
        // sway makes its seat a moment after its sockets are up.
        WaitFor(
            [] {
                input = VirtualInput::Connect(session->SocketPath(), kOutput, &problem);
                return input != nullptr;
            },
            30000);
        if (!input) {
            // Appended piece by piece: GCC 12 at -O3 takes "\n" + a string
            // for an overlapping copy.
            problem.append("\n").append(session->LogTail().toStdString());
            return;
        }
        std::cout << "sway " << session->Version().toStdString() << ", output scale "
                  << Scale().toStdString() << ", Qt " << qVersion() << "\n";
        // The program decides on Wayland by itself, as in a user's session:
        // no platform named, no X display to take instead.
        program = std::make_unique<testing::ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{
                "DISPLAY", "QT_QPA_PLATFORM=", "QT_SCALE_FACTOR",
                "QT_PLUGIN_PATH=", "XDG_SESSION_TYPE=wayland", "WAYLAND_DEBUG=client",
                "XDG_RUNTIME_DIR=" + session->ClientRuntimeDir(),
                "WAYLAND_DISPLAY=" + session->SocketName(), "SWAYSOCK=" + session->IpcPath()},
            Trace().toStdString());
    }

    static void TearDownTestSuite() {
        program.reset();
        input.reset();
        session.reset();
        app.reset();
    }

    void SetUp() override {
        if (!session) {
            if (SwaySession::NotInstalledHere())
                GTEST_SKIP() << SwaySession::WhyNot().toStdString();
            FAIL() << SwaySession::WhyNot().toStdString();
        }
        ASSERT_TRUE(input) << problem;
        // The first start on a loaded machine may take a while.
        ASSERT_TRUE(WaitFor([] { return Main().has_value(); }, 30000))
            << "no main window appeared\n"
            << Contents(Trace()).substr(0, 3000);
    }

    static QString Scale() { return ScaleFromEnvironment(); }
    static double Factor() { return Scale().toDouble(); }
    static bool IsWhole() { return Factor() == qRound(Factor()); }
    static QString Trace() { return kShots + "/scicalc-" + Scale() + "x.log"; }
    static bool Traced(const char* pattern) { return TracedIn(Trace(), pattern); }
    static QString Shot(const QString& what) {
        return kShots + "/" + what + "-" + Scale() + "x.png";
    }

    static std::optional<SwayWindow> Main() {
        for (const SwayWindow& window : session->Windows())
            if (window.pid == program->Pid() && window.content.size() == kMainSize)
                return window;
        return std::nullopt;
    }
    // A window of the program's other than the main window.
    static std::optional<SwayWindow> Other() {
        for (const SwayWindow& window : session->Windows())
            if (window.pid == program->Pid() && window.content.size() != kMainSize)
                return window;
        return std::nullopt;
    }

    static QPoint OnMain(QPoint local) { return Main()->content.topLeft() + local; }
    static void ClickKeys(std::string_view keys) {
        for (int tag : testing::KeyTags(keys))
            input->Click(OnMain(KeyCentre(tag)));
    }

    // The display text, as Ctrl+C puts it on the clipboard; pressed again
    // while nothing arrives, as the keyboard's focus may come a moment
    // after a window closes.
    static std::string Copied(const std::string& expected) {
        std::string copied = "(nothing copied)";
        WaitFor(
            [&] {
                input->ControlKey(kKeyC);
                const auto text = session->RunClientTool({"/usr/bin/wl-paste", "--no-newline"});
                if (text)
                    copied = text->toStdString();
                return copied == expected;
            },
            10000);
        return copied;
    }

    // The output as sway shows it, in device pixels.
    static QImage Screen() {
        const auto png = session->RunClientTool({"/usr/bin/grim", "-"});
        return png ? QImage::fromData(*png, "PNG") : QImage();
    }

    // A drag of the main window's background by delta with button, in
    // steps as a hand moves; the pointer then moves on with no button held.
    static void DragMain(std::uint32_t button, QPoint delta) {
        Drag(OnMain(kBackground), button, delta);
    }
    static void Drag(QPoint start, std::uint32_t button, QPoint delta) {
        input->MoveTo(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        input->Press(button);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int step = 1; step <= 8; ++step) {
            input->MoveTo(start + delta * step / 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        input->Release(button);
    }

    // sway's windows, for a failure's message.
    static std::string WindowsInWords() {
        std::string words;
        for (const SwayWindow& w : session->Windows())
            words += "\n  \"" + w.title.toStdString() + "\" pid " + std::to_string(w.pid) +
                     " content " + std::to_string(w.content.x()) + "," +
                     std::to_string(w.content.y()) + " " + std::to_string(w.content.width()) + "x" +
                     std::to_string(w.content.height());
        return words;
    }

    // Where the About window stands once sway has it in place: the first
    // answer that satisfies placed, or the last seen within a few seconds.
    static std::optional<SwayWindow>
    AboutOnceSettled(const std::function<bool(const SwayWindow&)>& placed) {
        std::optional<SwayWindow> about;
        WaitFor(
            [&] {
                for (const SwayWindow& window : session->Windows())
                    if (window.pid == program->Pid() && window.content.size() == kAboutSize)
                        about = window;
                return about && placed(*about);
            },
            5000);
        return about;
    }

    // sway puts a new window in its place (for drawing and for the
    // pointer alike) once every window it changed with it has drawn anew,
    // or else when its transaction times out after 200 ms; the main window,
    // blocked by a modal window, does not draw anew. Its tree says where the
    // window goes before then, so clicks wait that long.
    static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    static inline std::unique_ptr<QApplication> app;
    static inline std::unique_ptr<SwaySession> session;
    static inline std::unique_ptr<VirtualInput> input;
    static inline std::unique_ptr<testing::ChildProcess> program;
    static inline std::string problem;
};

TEST_F(Sway, A_StartsAsANativeWaylandWindow) {
    const SwayWindow main = *Main();
    EXPECT_EQ(main.shell, "xdg_shell") << "not a native Wayland window";
    EXPECT_EQ(main.appId, kAppId) << "no app id to find the desktop entry and its icon by";
    EXPECT_EQ(main.title, TitleFromProgramPath(SCICALC_PROGRAM));
    EXPECT_TRUE(main.focused);
    // Unplaced, sway centres it; a rounded panel, it carries no frame of
    // sway's (printed: sway draws a border around floating windows that
    // do not ask for their own decoration).
    std::cout << "main window: content " << main.content.x() << "," << main.content.y() << " frame "
              << main.frame.width() << "x" << main.frame.height() << "\n";
}

TEST_F(Sway, B_ScreenShowsTheProgramsOwnPictures) {
    input->MoveTo(QPoint(kOutput.width() - 1, kOutput.height() - 1)); // no pointer over it
    const SwayWindow main = *Main();
    const QImage drawn = Drawn(Factor());
    const QRect onScreen = Scaled(main.content, Factor());
    const QRegion shape = RoundRectRegion(kMainSize.width(), kMainSize.height(), 20, 20);
    QImage shown;
    int wrong = 0, inside = 0;
    const bool same = WaitFor(
        [&] {
            shown = Screen().copy(onScreen).convertToFormat(QImage::Format_RGB32);
            if (shown.size() != drawn.size())
                return false;
            wrong = inside = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shape.contains(QPoint(int(x / Factor()), int(y / Factor())))) {
                        ++inside;
                        wrong += shown.pixel(x, y) != drawn.pixel(x, y);
                    }
            return wrong == 0;
        },
        // At a fraction one look: nothing there is waited for.
        IsWhole() ? 5000 : 0);
    shown.save(Shot("sway-main-window"));
    ASSERT_EQ(shown.size(), drawn.size());

    // The keypad's device pixels that carry a colour of the skin (its
    // pictures, and its background as drawn for a fractional scale's device
    // pixels), and those exactly as the program draws itself at this scale.
    const QImage background = LoadBackgroundPicture();
    std::vector<QImage> backgrounds{background};
    if (!IsWhole())
        backgrounds.push_back(DrawForDevicePixels(background, {0, 0}, Factor()));
    const QRect keypad =
        DeviceRectOf(test::KeypadArea().topLeft(), test::KeypadArea().size(), Factor());
    const double skin = test::ShareOfColours(shown, keypad, test::SkinColours(backgrounds));
    long exact = 0;
    for (int y = keypad.top(); y <= keypad.bottom(); ++y)
        for (int x = keypad.left(); x <= keypad.right(); ++x)
            exact += shown.pixel(x, y) == drawn.pixel(x, y);
    const bool fractional = Traced(R"(wp_fractional_scale_v1[@#][0-9]+\.preferred_scale\()");
    std::cout << "keypad at " << Scale().toStdString() << ": " << 100.0 * skin
              << " % of device pixels in the skin's colours, "
              << 100.0 * exact / (double(keypad.width()) * keypad.height())
              << " % as drawn here at that scale; fractional scale protocol "
              << (fractional ? "used" : "not used") << "\n";
    // What reaches the screen is exactly the program's own drawing at a
    // whole scale; at a fraction, where Qt draws for it (the fractional
    // scale protocol of Qt 6.8), every keypad pixel is a skin colour. Qt 6.4
    // knows whole scales only: it draws at 2 and sway shrinks the buffer.
    if (IsWhole()) {
        EXPECT_TRUE(same) << wrong << " of " << inside << " device pixels not as drawn";
    }
    if (IsWhole() || fractional) {
        EXPECT_EQ(skin, 1.0);
    }
}

TEST_F(Sway, C_OneThirdByPointerAndItsCopy) {
    ClickKeys("AC 1 / 3 =");
    EXPECT_EQ(Copied(testing::probe::OneThird()), testing::probe::OneThird());
}

TEST_F(Sway, D_DragWithEitherButtonEndsWithItsRelease) {
    for (std::uint32_t button : {kRightButton, kLeftButton}) {
        SCOPED_TRACE(button == kLeftButton ? "left" : "right");
        const QPoint before = Main()->content.topLeft();
        const QPoint delta(-40, 25);
        DragMain(button, delta);
        EXPECT_TRUE(WaitFor([&] { return Main()->content.topLeft() == before + delta; }))
            << "moved to " << Main()->content.x() << "," << Main()->content.y();
        // The button is up: the window no longer follows the pointer.
        input->MoveTo(OnMain(kBackground) + QPoint(30, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(Main()->content.topLeft(), before + delta) << "still following the pointer";
    }
    // And the keys answer again.
    ClickKeys("AC 2");
    EXPECT_EQ(Copied("2"), "2");
}

TEST_F(Sway, E_ErrorBoxOpensOnTheOutputWithTheKeyboard) {
    // The main window towards the output's corner, away from its centre, so
    // that where sway puts the box tells over the main window from centred.
    DragMain(kLeftButton, QPoint(200, 150) - Main()->content.topLeft());
    ASSERT_TRUE(WaitFor([] { return Main()->content.topLeft() == QPoint(200, 150); }));
    ClickKeys("1 / 0 =");
    std::optional<SwayWindow> box;
    ASSERT_TRUE(WaitFor([&] { return (box = Other()).has_value(); })) << "no error box";
    // Moved there a moment after it opens, once sway has it in its tree.
    const auto overMain = [](const SwayWindow& w) {
        const QPoint off = w.frame.center() - Main()->frame.center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    };
    Settle();
    WaitFor([&] { return (box = Other()) && overMain(*box); }, 3000);
    ASSERT_TRUE(box);
    const QRect main = Main()->content;
    std::cout << "error box: " << Placement(box->frame, main) << " (at " << box->frame.x() << ","
              << box->frame.y() << ", main window at " << main.x() << "," << main.y() << ")\n";
    EXPECT_EQ(box->shell, "xdg_shell");
    EXPECT_EQ(box->appId, kAppId);
    EXPECT_TRUE(QRect(QPoint(0, 0), kOutput).contains(box->frame)) << "not all on the output";
    // Centred on the main window, as a window manager centres a transient
    // window on its parent (the halving may round a pixel either way).
    EXPECT_TRUE(overMain(*box)) << "not centred over the main window";
    EXPECT_TRUE(WaitFor([&] { return Other() && Other()->focused; })) << "box without the keyboard";

    // Modal: the main window's keys (one the box does not cover) do nothing
    // while it is up (the click gives the main window sway's focus,
    // though); back on the box, Enter presses its one button.
    ClickKeys("3");
    input->Click(Other()->content.topLeft() + QPoint(20, Other()->content.height() / 2));
    EXPECT_TRUE(WaitFor([&] { return Other() && Other()->focused; }));
    input->Key(kKeyEnter);
    EXPECT_TRUE(WaitFor([] { return !Other(); })) << "box still open";
    EXPECT_EQ(Copied("0"), "0"); // what the action wrote before the fault

    // By the output's right edge a box centred on the main window would
    // stick out: it is kept on the output, still centred from top to bottom.
    const QPoint nearEdge(kOutput.width() - kMainSize.width() - 10, 150);
    DragMain(kLeftButton, nearEdge - Main()->content.topLeft());
    ASSERT_TRUE(WaitFor([&] { return Main()->content.topLeft() == nearEdge; }));
    ClickKeys("1 / 0 =");
    const auto keptOn = [](const SwayWindow& w) {
        return w.frame.right() == kOutput.width() - 1 &&
               std::abs(w.frame.center().y() - Main()->frame.center().y()) <= 1;
    };
    ASSERT_TRUE(WaitFor([&] { return (box = Other()).has_value(); })) << "no error box";
    Settle();
    WaitFor([&] { return (box = Other()) && keptOn(*box); }, 3000);
    ASSERT_TRUE(box);
    std::cout << "error box by the output's right edge: at " << box->frame.x() << ","
              << box->frame.y() << ", " << box->frame.width() << " wide, main window at "
              << Main()->content.x() << "," << Main()->content.y() << "\n";
    EXPECT_TRUE(keptOn(*box)) << "not kept on the output over the main window";
    input->Click(Other()->content.topLeft() + QPoint(20, Other()->content.height() / 2));
    EXPECT_TRUE(WaitFor([&] { return Other() && Other()->focused; }));
    input->Key(kKeyEnter);
    EXPECT_TRUE(WaitFor([] { return !Other(); })) << "box still open";
}

TEST_F(Sway, F_AboutWindowOpensWhereItWasLeftAndOkClosesIt) {
    const QRect output(QPoint(0, 0), kOutput);
    // The first showing: centred on the output the main window is on (its
    // work area: sway's bar here takes no room).
    const auto centred = [&](const SwayWindow& w) {
        const QPoint off = w.frame.center() - output.center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    };
    input->Click(OnMain(kAboutIconCentre));
    std::optional<SwayWindow> about = AboutOnceSettled(centred);
    ASSERT_TRUE(about) << "no About window; sway shows:" << WindowsInWords();
    const QRect main = Main()->content;
    std::cout << "About window: " << Placement(about->frame, main) << " (at " << about->frame.x()
              << "," << about->frame.y() << ", main window at " << main.x() << "," << main.y()
              << "), listed by sway as a window of its own titled \"" << about->title.toStdString()
              << "\"\n";
    EXPECT_TRUE(centred(*about)) << "first showing not centred on the output";
    EXPECT_EQ(about->appId, kAppId);
    // What a task bar of sway's would show for it.
    std::string why;
    const auto entries = TaskBarEntries(session->SocketPath(), &why);
    ASSERT_TRUE(entries) << why;
    const auto entry = std::find_if(entries->begin(), entries->end(),
                                    [&](const TaskBarEntry& e) { return e.title == "Form2"; });
    ASSERT_NE(entry, entries->end()) << "not in sway's list of windows";
    std::cout << "task bars: the About window "
              << (entry->hasParent ? "under the main window's entry" : "an entry of its own")
              << "\n";
    ASSERT_TRUE(output.contains(about->content.topLeft() + kOkCentre))
        << "its Ok is off the output";
    // The compositor is told it belongs to the main window.
    EXPECT_TRUE(Traced(R"(xdg_toplevel[@#][0-9]+\.set_parent\(xdg_toplevel[@#])"));

    // Dragged by its picture, partly off the output (its Ok still on it),
    // and closed: it opens again where it was left, not centred anew.
    Settle();
    const QPoint delta(-120, 300);
    const QPoint dragged = about->frame.topLeft() + delta;
    Drag(about->content.topLeft() + QPoint(700, 420), kLeftButton, delta);
    about = AboutOnceSettled([&](const SwayWindow& w) { return w.frame.topLeft() == dragged; });
    ASSERT_TRUE(about);
    ASSERT_EQ(about->frame.topLeft(), dragged) << "the drag did not move it";
    input->Click(about->content.topLeft() + kOkCentre);
    EXPECT_TRUE(WaitFor([] { return !Other(); })) << "About window still open";
    input->Click(OnMain(kAboutIconCentre));
    about = AboutOnceSettled([&](const SwayWindow& w) { return w.frame.topLeft() == dragged; });
    ASSERT_TRUE(about) << "no About window the second time";
    std::cout << "About window again: at " << about->frame.x() << "," << about->frame.y()
              << ", left at " << dragged.x() << "," << dragged.y() << "\n";
    EXPECT_EQ(about->frame.topLeft(), dragged) << "not where it was left";
    Settle(); // the pointer finds it at its new place once sway has moved it
    input->Click(about->content.topLeft() + kOkCentre);
    EXPECT_TRUE(WaitFor([] { return !Other(); })) << "About window still open";
    ClickKeys("AC 5");
    EXPECT_EQ(Copied("5"), "5");
}

TEST_F(Sway, G_MinimiseAndClose) {
    input->Click(OnMain(kMinimizeIconCentre));
    EXPECT_TRUE(WaitFor([] { return Traced(R"(xdg_toplevel[@#][0-9]+\.set_minimized\(\))"); }))
        << "no minimise asked for";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto main = Main();
    // sway has no minimised state: the window stays where it was.
    std::cout << "after minimise: main window "
              << (main && main->visible ? "still shown" : "hidden") << "\n";
    if (!main || !main->visible) {
        ASSERT_EQ(session->Command("[app_id=\"" + kAppId + "\"] focus"), "");
    }
    input->Click(OnMain(kCloseIconCentre));
    EXPECT_EQ(program->WaitForExit(10000), std::optional<int>(0));
    EXPECT_TRUE(WaitFor([] { return session->Windows().empty(); })) << "a window stayed";
    EXPECT_TRUE(session->Running());
}

} // namespace
} // namespace scicalc::desktops
