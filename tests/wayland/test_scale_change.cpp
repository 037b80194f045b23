// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc as a native Wayland client while its output changes scale, as a
// desktop's display settings or a move to another monitor change it: the
// main window commits a new frame at each new buffer scale, drawn for it
// (the same as at the start at that scale), and so does an About window
// that is open while the scale goes back.

#include "assets/WindowPlaces.h"
#include "tests/support/SkinPoints.h"
#include "ui/PictureStore.h"
#include "ui/QtRelease.h"
#include "ui/SkinColours.h"
#include "wayland/ClientRun.h"
#include "wayland/TestCompositor.h"

#include <QDir>
#include <QGuiApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace scicalc::wayland {
namespace {

using testing::kMainSize;
constexpr QSize kAboutSize(1000, 528);
using testing::kAboutIconCentre;
const QPoint kOk(kOkPlace.Left + kOkPlace.Width / 2, kOkPlace.Top + kOkPlace.Height / 2);
const QString kShots = SCICALC_SCREENSHOTS;

class ScaleChange : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "wayland_test_scale_change";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        QDir().mkpath(kShots);
        run = ClientRun::Start(QSize(1280, 1024), 1, kShots + "/scicalc-scale-change.log",
                               /*fractional=*/true);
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
        ASSERT_TRUE(WaitFor([] { return Main() != nullptr; }, 30000)) << "no main window appeared";
    }

    static TestCompositor& Compositor() { return run->Compositor(); }
    // None while the client makes its window anew for a new scale.
    static Toplevel* Main() { return Compositor().MappedOfSize(kMainSize); }

    // Every toplevel the compositor has had, for a failure's message: what
    // the client showed instead of the frame that was awaited.
    static std::string Toplevels() {
        std::ostringstream text;
        text << run->ProgramState() << "; output at scale " << Compositor().Scale()
             << "; toplevels:";
        int index = 0;
        for (const auto& window : Compositor().Toplevels()) {
            text << "\n  #" << index++;
            // A destroyed toplevel's surface is gone with it: only its
            // last buffer is known.
            if (window->Destroyed) {
                text << " destroyed";
            } else {
                const QSize logical = window->LogicalSize();
                text << (window->Mapped ? " mapped, " : " unmapped, ") << logical.width() << " x "
                     << logical.height() << " logical";
            }
            text << ", buffer " << window->Frame.width() << " x " << window->Frame.height()
                 << " at scale " << window->BufferScale << ", " << window->Frames << " frames";
        }
        return text.str();
    }

    // The window of this logical size once it has committed a frame after
    // the one it had (as a new toplevel, if the client made it anew) in
    // device pixels at scale: a buffer of that scale, or of scale 1 through
    // a viewport (the fractional scale protocol's way, which Qt takes at
    // whole scales too), rounded as the protocol allows. Null if none came.
    static Toplevel* Redrawn(QSize logical, double scale, const Toplevel* before,
                             int framesBefore) {
        const QSize rounded = (QSizeF(logical) * scale).toSize();
        const QSize ceiled(int(std::ceil(logical.width() * scale)),
                           int(std::ceil(logical.height() * scale)));
        Toplevel* window = nullptr;
        const bool came = WaitFor([&] {
            window = Compositor().MappedOfSize(logical);
            if (!window || (window == before && window->Frames <= framesBefore))
                return false;
            const QSize device = window->Frame.size();
            return (device == rounded || device == ceiled) &&
                   (window->BufferScale == scale || window->BufferScale == 1);
        });
        return came ? window : nullptr;
    }

    // Turns the output to scale and returns the main window once redrawn.
    // Null, after a failure that tells why, if none came. With
    // acknowledgeAfterUs the frames shown before are acknowledged that long
    // after the turn.
    static Toplevel* MainAfterTurningTo(double scale, std::optional<int> acknowledgeAfterUs = {}) {
        Toplevel* main = Main();
        EXPECT_TRUE(main) << "no main window to turn to scale " << scale << "; " << Toplevels();
        const int frames = main ? main->Frames : 0;
        if (acknowledgeAfterUs)
            Compositor().SetScaleAcknowledgingFramesAfter(scale, *acknowledgeAfterUs);
        else
            Compositor().SetScale(scale);
        Toplevel* redrawn = Redrawn(kMainSize, scale, main, frames);
        EXPECT_TRUE(redrawn) << "no new frame of the main window at scale " << scale << "; "
                             << Toplevels();
        return redrawn;
    }

    static inline std::unique_ptr<QGuiApplication> app;
    static inline std::unique_ptr<ClientRun> run;
};

TEST_F(ScaleChange, A_MainWindowFollowsEachNewScale) {
    ASSERT_TRUE(WaitFor([] { return Main() && Main()->BufferScale == 1 && Main()->Frames > 0; }))
        << "no frame at scale 1; " << Toplevels();
    const QImage atOne = Main()->Frame.convertToFormat(QImage::Format_RGB32);
    QImage atTwo;
    for (double scale : {2.0, 3.0, 1.0, 2.0}) {
        const Toplevel* main = MainAfterTurningTo(scale);
        ASSERT_TRUE(main);
        const QImage shown = main->Frame.convertToFormat(QImage::Format_RGB32);
        shown.save(kShots + QString("/scale-change-main-%1x.png").arg(scale));
        if (scale == 1) { // back at 1, exactly what it showed there before
            EXPECT_EQ(shown, atOne);
        } else if (scale == 2 && atTwo.isNull()) {
            atTwo = shown;
        } else if (scale == 2) { // and at 2 the same the second time
            EXPECT_EQ(shown, atTwo);
        }
    }
}

TEST_F(ScaleChange, B_AboutWindowOpenedAtTwoGoesBackToOne) {
    Toplevel* atTwo = Redrawn(kMainSize, 2, nullptr, 0); // where the previous case left it
    ASSERT_TRUE(atTwo) << "no main window at scale 2; " << Toplevels();
    Compositor().Click(atTwo, kAboutIconCentre);
    Toplevel* about = Redrawn(kAboutSize, 2, nullptr, 0);
    ASSERT_TRUE(about) << "no About window at scale 2; " << Toplevels();

    const int frames = about->Frames;
    Toplevel* main = MainAfterTurningTo(1);
    ASSERT_TRUE(main);
    about = Redrawn(kAboutSize, 1, about, frames);
    ASSERT_TRUE(about) << "the About window not redrawn at scale 1; " << Toplevels();
    about->Frame.save(kShots + "/scale-change-about-1x.png");
    EXPECT_EQ(about->Parent, main);

    Compositor().Click(about, kOk);
    EXPECT_TRUE(WaitFor([&] { return !about->Mapped; })) << "still open";
    // Closed, not lost: the main window takes clicks again.
    ASSERT_TRUE(Main()) << Toplevels();
    const int mainFrames = Main()->Frames;
    Compositor().Click(Main(), kAboutIconCentre);
    ASSERT_TRUE(Redrawn(kAboutSize, 1, nullptr, 0))
        << "no About window the second time; " << Toplevels();
    Compositor().Click(Compositor().MappedOfSize(kAboutSize), kOk);
    EXPECT_TRUE(WaitFor([] { return !Compositor().MappedOfSize(kAboutSize); }));
    (void)mainFrames;
}

// A window made anew for a new scale just as the compositor says its last
// frame was shown: at some of these moments the program once ended at
// once, freeing the platform's record of that frame twice.
TEST_F(ScaleChange, D_TurnsJustAsTheLastFrameIsAcknowledged) {
    // The moment that matters is a few microseconds wide and moves with
    // the machine's load: many turns, at delays spread over a millisecond.
    for (int turn = 0; turn < 300; ++turn) {
        const int delay = turn;
        ASSERT_TRUE(MainAfterTurningTo(turn % 2 ? 1.0 : 2.0, delay))
            << "turn " << turn << ", acknowledged " << delay << " us after it";
    }
}

// At 1.25, 1.5 and 1.75 the compositor offers the fractional scale; the
// main window's buffer is then its device pixels, each keypad pixel a
// colour of our own drawing.
TEST_F(ScaleChange, C_FractionalScalesAreDrawnForTheirDevicePixels) {
    if (!qt_release::kWaylandFractionalScale)
        GTEST_SKIP() << "this Qt does not speak the fractional scale protocol";
    for (double scale : {1.25, 1.5, 1.75, 2.0, 1.0}) {
        const Toplevel* main = MainAfterTurningTo(scale);
        ASSERT_TRUE(main);
        const QImage shown = main->Frame;
        shown.save(kShots + QString("/scale-change-main-%1x.png").arg(scale));
        std::vector<QImage> backgrounds{LoadBackgroundPicture()};
        if (scale != std::round(scale))
            backgrounds.push_back(DrawForDevicePixels(backgrounds.front(), {0, 0}, scale));
        const QRect keypad =
            DeviceRectOf(test::KeypadArea().topLeft(), test::KeypadArea().size(), scale);
        const double share = test::ShareOfColours(shown, keypad, test::SkinColours(backgrounds));
        std::printf("Wayland keypad pixels in skin colours at %.2f: %.2f %%\n", scale, share * 100);
        EXPECT_EQ(share, 1.0) << "at scale " << scale;
    }
}

} // namespace
} // namespace scicalc::wayland
