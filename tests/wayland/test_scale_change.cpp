// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc as a native Wayland client while its output changes scale, as a
// desktop's display settings or a move to another monitor change it: the
// main window commits a new frame at each new buffer scale, drawn for it
// (the same as at the start at that scale), and so does an About window
// that is open while the scale goes back.

#include "assets/WindowPlaces.h"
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

namespace scicalc::wayland {
namespace {

constexpr QSize kMainSize(226, 304);
constexpr QSize kAboutSize(1000, 528);
const QPoint kAboutIcon(153, 18);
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
        if (!qt_release::kWaylandFollowsScaleChanges)
            GTEST_SKIP() << "this Qt takes a window's scale only as it enters an output";
        ASSERT_TRUE(WaitFor([] { return Main() != nullptr; }, 30000)) << "no main window appeared";
    }

    static TestCompositor& Compositor() { return run->Compositor(); }
    static Toplevel* Main() { return Compositor().MappedOfSize(kMainSize); }

    // Whether window has committed a frame after the one it had, of its
    // logical size in device pixels at scale: as a buffer of that scale, or
    // of scale 1 through a viewport (the fractional scale protocol's way,
    // which Qt takes at whole scales too), rounded as the protocol allows.
    static bool Redrawn(Toplevel* window, int framesBefore, double scale, QSize logical) {
        const QSize rounded = (QSizeF(logical) * scale).toSize();
        const QSize ceiled(int(std::ceil(logical.width() * scale)),
                           int(std::ceil(logical.height() * scale)));
        return WaitFor([&] {
            const QSize device = window->Frame.size();
            return window->Frames > framesBefore && window->LogicalSize() == logical &&
                   (device == rounded || device == ceiled) &&
                   (window->BufferScale == scale || window->BufferScale == 1);
        });
    }

    static inline std::unique_ptr<QGuiApplication> app;
    static inline std::unique_ptr<ClientRun> run;
};

TEST_F(ScaleChange, A_MainWindowFollowsEachNewScale) {
    Toplevel* main = Main();
    ASSERT_TRUE(WaitFor([&] { return main->BufferScale == 1 && main->Frames > 0; }));
    const QImage atOne = main->Frame.copy();
    QImage atTwo;
    for (double scale : {2.0, 3.0, 1.0, 2.0}) {
        const int frames = main->Frames;
        Compositor().SetScale(scale);
        EXPECT_TRUE(Redrawn(main, frames, scale, kMainSize))
            << "at scale " << scale << ": " << main->Frames - frames << " new frames, scale "
            << main->BufferScale << ", " << main->Frame.width() << " x " << main->Frame.height();
        main->Frame.save(kShots + QString("/scale-change-main-%1x.png").arg(scale));
        if (scale == 1) { // back at 1, exactly what it showed there before
            EXPECT_EQ(main->Frame.convertToFormat(QImage::Format_RGB32),
                      atOne.convertToFormat(QImage::Format_RGB32));
        } else if (scale == 2 && atTwo.isNull()) {
            atTwo = main->Frame.copy();
        } else if (scale == 2) { // and at 2 the same the second time
            EXPECT_EQ(main->Frame.convertToFormat(QImage::Format_RGB32),
                      atTwo.convertToFormat(QImage::Format_RGB32));
        }
    }
}

// At 1.25, 1.5 and 1.75 the compositor offers the fractional scale; the
// main window's buffer is then its device pixels, each keypad pixel a
// colour of our own drawing.
TEST_F(ScaleChange, B_FractionalScalesAreDrawnForTheirDevicePixels) {
    Toplevel* main = Main();
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        const int frames = main->Frames;
        Compositor().SetScale(scale);
        EXPECT_TRUE(Redrawn(main, frames, scale, kMainSize))
            << "at scale " << scale << ": " << main->Frames - frames << " new frames, scale "
            << main->BufferScale << ", " << main->Frame.width() << " x " << main->Frame.height();
        main->Frame.save(kShots + QString("/scale-change-main-%1x.png").arg(scale));
        std::vector<QImage> backgrounds{LoadBackgroundPicture()};
        if (scale != std::round(scale))
            backgrounds.push_back(DrawForDevicePixels(backgrounds.front(), {0, 0}, scale));
        const QRect keypad =
            DeviceRectOf(test::KeypadArea().topLeft(), test::KeypadArea().size(), scale);
        const double share =
            test::ShareOfColours(main->Frame, keypad, test::SkinColours(backgrounds));
        std::printf("Wayland keypad pixels in skin colours at %.2f: %.2f %%\n", scale, share * 100);
        EXPECT_EQ(share, 1.0) << "at scale " << scale;
    }
}

TEST_F(ScaleChange, C_AboutWindowOpenedAtTwoGoesBackToOne) {
    Toplevel* main = Main();
    ASSERT_TRUE(Redrawn(main, 0, 2, kMainSize)); // where the previous case left it
    Compositor().Click(main, kAboutIcon);
    Toplevel* about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = Compositor().MappedOfSize(kAboutSize)); }))
        << "no About window";
    ASSERT_TRUE(Redrawn(about, 0, 2, kAboutSize));

    const int aboutFrames = about->Frames, mainFrames = main->Frames;
    Compositor().SetScale(1);
    EXPECT_TRUE(Redrawn(about, aboutFrames, 1, kAboutSize))
        << "About at scale " << about->BufferScale << ", " << about->Frame.width() << " x "
        << about->Frame.height();
    about->Frame.save(kShots + "/scale-change-about-1x.png");
    EXPECT_TRUE(Redrawn(main, mainFrames, 1, kMainSize));

    Compositor().Click(about, kOk);
    EXPECT_TRUE(WaitFor([&] { return !about->Mapped; })) << "still open";
}

} // namespace
} // namespace scicalc::wayland
