// SPDX-License-Identifier: GPL-3.0-or-later
// The About window on a Wayland output smaller than itself. The compositor
// places it (here over the main window, as compositors place a child), so
// its "&Ok" lies off the output, and no position the program asks for can
// bring it back. It must still close: by the compositor's own close, and by
// "&Ok" once dragged into view; Alt+O never closes it.

#include "assets/WindowPlaces.h"
#include "tests/support/SkinPoints.h"
#include "wayland/ClientRun.h"
#include "wayland/TestCompositor.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace scicalc::wayland {
namespace {

const QString kShots = SCICALC_SCREENSHOTS;
constexpr QSize kOutput(320, 320);
using testing::kMainSize;
constexpr QSize kAboutSize(1000, 528);
using testing::kAboutIconCentre;
const QRect kOk(kOkPlace.Left, kOkPlace.Top, kOkPlace.Width, kOkPlace.Height);

class AboutOnSmallOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "wayland_test_about_on_small_output";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        QDir().mkpath(kShots);
        run = ClientRun::Start(kOutput, 1, kShots + "/scicalc-small-output.log");
    }

    static void TearDownTestSuite() {
        run.reset();
        app.reset();
    }

    void SetUp() override {
        if (!run) {
            if (ClientRun::NotInstalledHere())
                GTEST_SKIP() << ClientRun::WhyNot().toStdString();
            FAIL() << ClientRun::WhyNot().toStdString();
        }
        ASSERT_TRUE(WaitFor([] { return Main() && Main()->Frames > 0; }, 30000))
            << "no main window appeared";
    }

    static TestCompositor& Compositor() { return run->Compositor(); }
    static Toplevel* Main() { return Compositor().MappedOfSize(kMainSize); }
    static Toplevel* About() { return Compositor().MappedOfSize(kAboutSize); }

    static Toplevel* OpenAbout() {
        Compositor().Click(Main(), kAboutIconCentre);
        Toplevel* about = nullptr;
        WaitFor([&] { return (about = About()) != nullptr; });
        return about;
    }

    static bool OkOnOutput(const Toplevel* about) {
        return QRect(QPoint(0, 0), kOutput).contains(kOk.translated(about->Position));
    }

    // Whether the main window takes input again: a copy of its display.
    static bool MainAnswers() { return Compositor().Copy() == QString("0"); }

    static inline std::unique_ptr<QGuiApplication> app;
    static inline std::unique_ptr<ClientRun> run;
};

TEST_F(AboutOnSmallOutput, AltOLeavesItOpenAndTheCompositorsCloseEndsIt) {
    Toplevel* about = OpenAbout();
    ASSERT_NE(about, nullptr) << "no About window";
    EXPECT_EQ(about->Parent, Main());
    EXPECT_FALSE(OkOnOutput(about)) << "the case this test is about did not arise";

    Compositor().Key(Qt::Key_Alt, true, Qt::AltModifier);
    Compositor().Key(Qt::Key_O, true, Qt::AltModifier);
    Compositor().Key(Qt::Key_O, false, Qt::AltModifier);
    Compositor().Key(Qt::Key_Alt, false);
    // The client handles its input in order: once "&Ok" has turned yellow
    // under the pointer, the keys before it have been handled. (The pointer
    // goes where no user's could, off the output, only to learn that.)
    const int frames = about->Frames;
    Compositor().PointerTo(about, kOk.center());
    EXPECT_TRUE(WaitFor([&] { return about->Frames > frames; })) << "no hover seen";
    EXPECT_TRUE(about->Mapped) << "Alt+O closed the About window";

    Compositor().Close(about);
    EXPECT_TRUE(WaitFor([&] { return !about->Mapped; }))
        << "the compositor's close did not close it";
    EXPECT_TRUE(MainAnswers()) << "the main window stays blocked";
}

TEST_F(AboutOnSmallOutput, DraggedIntoViewItsOkClosesIt) {
    Toplevel* about = OpenAbout();
    ASSERT_NE(about, nullptr) << "no About window";
    ASSERT_FALSE(OkOnOutput(about));
    // A press on the part of the picture that shows, dragged to the right.
    const QPoint grip = QPoint(100, 100) - about->Position;
    Compositor().PointerTo(about, grip);
    Compositor().Press();
    ASSERT_TRUE(WaitFor([] { return Compositor().Moving(); })) << "no move asked for";
    Compositor().PointerTo(about, grip + QPoint(150, 0));
    Compositor().Release();
    ASSERT_TRUE(OkOnOutput(about));

    Compositor().Click(about, kOk.center());
    EXPECT_TRUE(WaitFor([&] { return !about->Mapped; })) << "Ok did not close it";
    EXPECT_TRUE(MainAnswers()) << "the main window stays blocked";
}

} // namespace
} // namespace scicalc::wayland
