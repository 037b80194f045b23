// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc at a device pixel ratio of 2 on a real X server: the window is
// twice its size in device pixels, its shape cuts the corners in whole
// 2 x 2 blocks, every key is its picture with each pixel a 2 x 2 block, and
// a real press on a key's last device pixel presses that key. At 1.5 every
// key and icon is drawn for the device pixels it covers.

#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/WindowPlaces.h"
#include "tests/support/SkinPoints.h"
#include "ui/MainWindow.h"
#include "ui/PictureStore.h"
#include "ui/SkinColours.h"
#include "ui/WholePixels.h"
#include "ui/WindowRegion.h"
#include "ui/startup/Application.h"
#include "x11/XSession.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace scicalc::x11 {
namespace {

using test::DrawnInWholeBlocks;

constexpr int kRatio = 2;
constexpr QSize kLogicalSize = testing::kMainSize;
const QString kShots = SCICALC_SCREENSHOTS;
const QRect kDisplayArea(kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width,
                         kDisplayPlace.Height); // DisplayLabel, in logical pixels

class HighDensityWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        // This process draws the reference display at the same ratio on
        // the same server, so fonts come out alike.
        setenv("DISPLAY", server->DisplayName().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", "2", 1);
        static int argc = 1;
        static char name[] = "x11_test_high_density_window";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<Application>(argc, argv);
        QDir().mkpath(kShots);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb",
                                     "QT_SCALE_FACTOR=2"},
            (kShots + "/scicalc-2x.log").toStdString());
    }

    static void TearDownTestSuite() {
        program.reset();
        app.reset();
        server.reset();
    }

    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(WaitFor([] { return !MainWindow().isNull(); })) << "no main window appeared";
    }

    static Display* X() { return server->Connection(); }

    // In device pixels on the root window.
    static QRect MainWindow() {
        for (const TopWindow& window : WindowsOf(X(), program->Pid()))
            if (window.geometry.size() == kLogicalSize * kRatio)
                return window.geometry;
        return QRect();
    }

    static QImage Shown() { return GrabScreen(X(), MainWindow()); }

    static QPoint OnScreen(QPoint device) { return MainWindow().topLeft() + device; }

    static bool DisplayReads(const QString& text) {
        scicalc::MainWindow reference;
        reference.DisplayLabel->SetCaption(text);
        const QImage expected =
            reference.grab(kDisplayArea).toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area(OnScreen(kDisplayArea.topLeft() * kRatio), kDisplayArea.size() * kRatio);
        return WaitFor([&] { return GrabScreen(X(), area) == expected; }, 5000);
    }

    static inline std::unique_ptr<XServer> server;
    static inline std::unique_ptr<Application> app;
    static inline std::unique_ptr<ChildProcess> program;
    Pointer pointer{server ? server->Connection() : nullptr};
};

TEST_F(HighDensityWindow, A_KeysAndBackgroundAreWholeBlocks) {
    const QImage background = LoadBackgroundPicture().convertToFormat(QImage::Format_RGB32);
    const auto keyDrawn = [&](const QImage& shown, const KeySkin& key) {
        return DrawnInWholeBlocks(
            shown, LoadKeyPicture(KeyPictureNumber(TagNumber(key.Tag), KeyPictureState::AtRest)),
            QPoint(key.Left, key.Top), background, kRatio);
    };
    // The window is mapped before its first paint has reached the server;
    // under emulation that can take seconds, so wait for the last key.
    QImage shown;
    WaitFor([&] {
        shown = Shown();
        return bool(keyDrawn(shown, kKeys.back()));
    });
    shown.save(kShots + "/main-window-2x.png");
    for (const KeySkin& key : kKeys)
        EXPECT_TRUE(keyDrawn(shown, key)) << key.Name;
    // A strip of bare background between the display and the keys.
    EXPECT_TRUE(DrawnInWholeBlocks(shown, background.copy(20, 64, 186, 4), QPoint(20, 64),
                                   background, kRatio));
}

TEST_F(HighDensityWindow, B_ShapeCutsTheCornersInWholeBlocks) {
    const QImage shown = Shown();
    const QRegion shape = RoundRectRegion(kLogicalSize.width(), kLogicalSize.height(), 20, 20);
    // Near the corners, every logical pixel outside the shape is four
    // device pixels of the root window (Xvfb's is black), and every one
    // inside is four device pixels of one colour: the shape's edge runs
    // between whole blocks, never through one.
    for (int y = 0; y < kLogicalSize.height(); ++y)
        for (int x = 0; x < kLogicalSize.width(); ++x) {
            const bool nearCorner = (x < 10 || x >= kLogicalSize.width() - 10) &&
                                    (y < 10 || y >= kLogicalSize.height() - 10);
            if (!nearCorner)
                continue;
            const bool inside = shape.contains(QPoint(x, y));
            const QRgb first = shown.pixel(x * kRatio, y * kRatio);
            if (!inside) {
                ASSERT_EQ(first, qRgb(0, 0, 0)) << "logical (" << x << ", " << y << ")";
            }
            for (int d = 1; d < kRatio * kRatio; ++d)
                ASSERT_EQ(shown.pixel(x * kRatio + d % kRatio, y * kRatio + d / kRatio), first)
                    << "logical (" << x << ", " << y << "), device offset " << d;
        }
}

TEST_F(HighDensityWindow, C_PressOnAKeysLastDevicePixelPressesThatKey) {
    EXPECT_TRUE(DisplayReads("0"));
    // Device (59, 39) of the 7 key is logical (29.5, 19.5): its last column
    // and row, which belong to the key.
    const KeySkin& seven = SkinOf(KeyTag::Digit7);
    const QPoint last = QPoint(seven.Left, seven.Top) * kRatio + QPoint(59, 39);
    const QRect before = MainWindow();
    pointer.Click(OnScreen(last));
    EXPECT_TRUE(DisplayReads("7"));
    EXPECT_EQ(MainWindow(), before) << "the press dragged the window instead";
}

// The same program at a fractional ratio, 1.5: the window is its real
// device pixels, and every key and chrome icon on the screen is what the
// drawing code draws for the device pixels it covers, on the background
// drawn at that size, every keypad pixel a colour of the skin.
class FractionalWindow : public ::testing::Test {
protected:
    static constexpr double kFraction = 1.5;

    static void SetUpTestSuite() {
        server = XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        QDir().mkpath(kShots);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb",
                                     "QT_SCALE_FACTOR=1.5"},
            (kShots + "/scicalc-1.5x.log").toStdString());
    }

    static void TearDownTestSuite() {
        program.reset();
        server.reset();
    }

    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(WaitFor([] { return !Window().isNull(); })) << "no main window appeared";
    }

    static QRect Window() {
        for (const TopWindow& window : WindowsOf(server->Connection(), program->Pid()))
            if (window.geometry.size() == DeviceRectOf({0, 0}, kLogicalSize, kFraction).size())
                return window.geometry;
        return QRect();
    }

    static inline std::unique_ptr<XServer> server;
    static inline std::unique_ptr<ChildProcess> program;
};

TEST_F(FractionalWindow, KeysAndIconsAreDrawnForTheirDevicePixels) {
    const QImage background = DrawForDevicePixels(LoadBackgroundPicture(), {0, 0}, kFraction)
                                  .convertToFormat(QImage::Format_RGB32);
    // What a part at place must show: its picture drawn for its device
    // pixels, the background where that is transparent.
    const auto expected = [&](const QImage& picture, QPoint place) {
        QImage drawn =
            DrawForDevicePixels(picture, place, kFraction).convertToFormat(QImage::Format_RGB32);
        const QPoint origin = DeviceRectOf(place, picture.size(), kFraction).topLeft();
        const QRgb clear = drawn.pixel(0, drawn.height() - 1);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) == clear)
                    drawn.setPixel(x, y, background.pixel(origin + QPoint(x, y)));
        return drawn;
    };
    const auto shownAt = [&](const QImage& shown, QPoint place, QSize size) {
        return shown.copy(DeviceRectOf(place, size, kFraction));
    };
    const KeySkin& last = kKeys.back();
    const QImage lastUp =
        LoadKeyPicture(KeyPictureNumber(TagNumber(last.Tag), KeyPictureState::AtRest));
    QImage shown;
    // Until the window's first paint has reached the server.
    WaitFor([&] {
        shown = GrabScreen(server->Connection(), Window());
        return shownAt(shown, {last.Left, last.Top}, lastUp.size()) ==
               expected(lastUp, {last.Left, last.Top});
    });
    shown.save(kShots + "/main-window-1.5x.png");
    for (const KeySkin& key : kKeys) {
        const QImage up =
            LoadKeyPicture(KeyPictureNumber(TagNumber(key.Tag), KeyPictureState::AtRest));
        EXPECT_EQ(shownAt(shown, {key.Left, key.Top}, up.size()), expected(up, {key.Left, key.Top}))
            << key.Name;
    }
    const std::pair<ChromeIcon, int> icons[] = {{ChromeIcon::Close, kCloseIcon.Left},
                                                {ChromeIcon::Minimize, kMinimizeIcon.Left},
                                                {ChromeIcon::About, kAboutIcon.Left}};
    for (const auto& [icon, left] : icons)
        EXPECT_EQ(shownAt(shown, {left, kIconTop}, {kIconSize, kIconSize}),
                  expected(LoadChromeIcon(icon), {left, kIconTop}));
    const QRect keypad =
        DeviceRectOf(test::KeypadArea().topLeft(), test::KeypadArea().size(), kFraction);
    EXPECT_EQ(test::ShareOfColours(shown, keypad,
                                   test::SkinColours({LoadBackgroundPicture(), background})),
              1.0);
}

} // namespace
} // namespace scicalc::x11
