// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc on a real X server, worked with real pointer events: a sum on the
// keypad, the drag by the background, a press released off its key, the
// About window, the error box of a division by zero and the close icon.
// What the display shows is checked against the program's own drawing of
// that text, made in this process on the same server.

#include "assets/WindowPlaces.h"
#include "engine/FaultText.h"
#include "engine/StringTable.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/SkinPoints.h"
#include "ui/ApplicationTitle.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/startup/Application.h"
#include "x11/XSession.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace scicalc::x11 {
namespace {

const QString kShots = SCICALC_SCREENSHOTS;
const QRect kDisplayArea(kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width,
                         kDisplayPlace.Height); // DisplayLabel, in logical pixels

using testing::KeyCentre;
using testing::kMainSize;

class RealWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        setenv("DISPLAY", server->DisplayName().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "x11_test_real_window";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<Application>(argc, argv);
        QDir().mkpath(kShots);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb"},
            (kShots + "/scicalc.log").toStdString());
    }

    static void TearDownTestSuite() {
        program.reset();
        app.reset();
        server.reset();
    }

    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
    }

    static Display* X() { return server->Connection(); }
    static std::vector<TopWindow> Windows() { return WindowsOf(X(), program->Pid()); }

    static std::optional<TopWindow> WindowSized(QSize size) {
        for (const TopWindow& window : Windows())
            if (window.geometry.size() == size)
                return window;
        return std::nullopt;
    }
    static QRect MainWindow() {
        const auto main = WindowSized(kMainSize);
        return main ? main->geometry : QRect();
    }

    // The display as the program draws text there.
    static QImage DisplayShowing(const QString& text) {
        scicalc::MainWindow reference;
        reference.DisplayLabel->SetCaption(text);
        return reference.grab(kDisplayArea).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage DisplayOnScreen() {
        return GrabScreen(X(), kDisplayArea.translated(MainWindow().topLeft()));
    }
    static bool DisplayReads(const QString& text) {
        const QImage expected = DisplayShowing(text);
        const bool same = WaitFor([&] { return DisplayOnScreen() == expected; }, 5000);
        if (!same) {
            expected.save(kShots + "/display-expected.png");
            DisplayOnScreen().save(kShots + "/display-shown.png");
        }
        return same;
    }

    // Keys in the tests' notation: "1 / 3 =".
    void ClickKeys(std::string_view keys) {
        for (int tag : testing::KeyTags(keys))
            pointer.Click(MainWindow().topLeft() + KeyCentre(tag));
    }

    static inline std::unique_ptr<XServer> server;
    static inline std::unique_ptr<Application> app;
    static inline std::unique_ptr<ChildProcess> program;
    Pointer pointer{server ? server->Connection() : nullptr};
};

TEST_F(RealWindow, A_StartsCentredWithZeroAndComputesOneThird) {
    ASSERT_TRUE(WaitFor([] { return !MainWindow().isNull(); })) << "no main window appeared";
    const QRect main = MainWindow();
    EXPECT_EQ(main.topLeft(),
              QPoint((1280 - kMainSize.width()) / 2, (1024 - kMainSize.height()) / 2));
    EXPECT_TRUE(DisplayReads("0"));

    ClickKeys("1 / 3 =");
    EXPECT_TRUE(DisplayReads(QString::fromStdString(testing::probe::OneThird())));
    GrabScreen(X(), MainWindow()).save(kShots + "/main-window.png");
}

TEST_F(RealWindow, B_CornersAreNotPartOfTheWindow) {
    const QRect main = MainWindow();
    const QImage shot = GrabScreen(X(), main);
    // Xvfb's root is black where no window is; the cut corners show it.
    EXPECT_EQ(shot.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(223, 301), qRgb(0, 0, 0));
    EXPECT_NE(shot.pixel(113, 2), qRgb(0, 0, 0));
}

TEST_F(RealWindow, C_DraggingTheBackgroundMovesTheWindow) {
    const QRect before = MainWindow();
    const QPoint grip = before.topLeft() + QPoint(100, 290);
    pointer.MoveTo(grip);
    pointer.Press();
    pointer.Glide(grip, grip + QPoint(-120, -80));
    pointer.Release();
    EXPECT_TRUE(WaitFor([&] {
        return MainWindow().topLeft() == before.topLeft() + QPoint(-120, -80);
    })) << "window at "
        << MainWindow().x() << "," << MainWindow().y();
    EXPECT_TRUE(DisplayReads(QString::fromStdString(testing::probe::OneThird())));
}

TEST_F(RealWindow, D_ReleasingOffTheKeyDoesNothing) {
    const QRect main = MainWindow();
    const QPoint five = main.topLeft() + KeyCentre(TagNumber(KeyTag::Digit5));
    const QRect keyArea = QRect(five - QPoint(15, 10), QSize(30, 20));
    const QImage keyUp = GrabScreen(X(), keyArea);
    pointer.MoveTo(five);
    pointer.Press();
    EXPECT_TRUE(WaitFor([&] { return GrabScreen(X(), keyArea) != keyUp; })) << "not pressed in";
    pointer.Glide(five, main.topLeft() + QPoint(100, 290));
    EXPECT_TRUE(WaitFor([&] { return GrabScreen(X(), keyArea) == keyUp; })) << "not popped up";
    pointer.Release();
    EXPECT_TRUE(DisplayReads(QString::fromStdString(testing::probe::OneThird())));
    EXPECT_EQ(MainWindow(), main);
}

TEST_F(RealWindow, E_AboutWindowOpensAndClosesWithOk) {
    pointer.Click(MainWindow().topLeft() + QPoint(153, 18));
    std::optional<TopWindow> about;
    ASSERT_TRUE(WaitFor([&] { return bool(about = WindowSized(QSize(1000, 528))); }))
        << "no About window";
    QThread::msleep(300); // let it paint
    GrabScreen(X(), about->geometry).save(kShots + "/about-window.png");
    pointer.Click(about->geometry.topLeft() + QPoint(337, 258));
    EXPECT_TRUE(WaitFor([] { return !WindowSized(QSize(1000, 528)); })) << "still open";
}

TEST_F(RealWindow, F_DivisionByZeroShowsTheErrorBox) {
    ClickKeys("1 / 0 =");
    const QString title = TitleFromProgramPath(SCICALC_PROGRAM);
    const QString text = QString::fromStdString(ErrorBoxText(texts::kZeroDivide));
    std::optional<TopWindow> box;
    ASSERT_TRUE(WaitFor([&] {
        for (const TopWindow& window : Windows())
            if (window.geometry.size() != kMainSize)
                box = window;
        return bool(box);
    })) << "no error box";
    EXPECT_EQ(box->title, title);

    // The same box, drawn here in the screen's corner, clear of the
    // program's: its text must be what the program shows. The box is mapped
    // before its first paint reaches the server, so the screen is read until
    // the text is there.
    std::unique_ptr<QMessageBox> reference =
        CreateMessageBox(nullptr, text, title, MessageIcon::Error);
    reference->setWindowModality(Qt::NonModal);
    reference->move(0, 0);
    reference->show();
    ASSERT_TRUE(WaitFor([&]() -> bool {
        QCoreApplication::processEvents();
        return reference->windowHandle()->isExposed();
    }));
    ASSERT_FALSE(reference->frameGeometry().intersects(box->geometry));
    EXPECT_EQ(reference->size(), box->geometry.size());
    auto* label = reference->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    const QImage expected = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shown;
    EXPECT_TRUE(WaitFor([&] {
        shown = GrabScreen(X(), box->geometry);
        return shown.copy(label->geometry()) == expected;
    })) << "not the text drawn here";
    shown.save(kShots + "/error-box.png");
    QAbstractButton* okButton = reference->button(QMessageBox::Ok);
    const QPoint ok = okButton->mapTo(reference.get(), okButton->rect().center());
    reference.reset();
    QCoreApplication::processEvents(); // the reference goes off the screen now
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    pointer.Click(box->geometry.topLeft() + ok);
    EXPECT_TRUE(WaitFor([&] { return Windows().size() == 1; })) << "box still open";
    EXPECT_TRUE(DisplayReads("0")); // what the action wrote before the fault
    ClickKeys("AC 6 / 3 =");        // and the calculator goes on
    EXPECT_TRUE(DisplayReads("2"));
}

TEST_F(RealWindow, G_CloseIconEndsTheProgram) {
    pointer.Click(MainWindow().topLeft() + QPoint(203, 18));
    EXPECT_EQ(program->WaitForExit(10000), std::optional<int>(0));
}

} // namespace
} // namespace scicalc::x11
