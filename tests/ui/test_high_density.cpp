// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen of device pixel ratio 2 the skin stays pixel art: every
// picture pixel becomes a whole 2 x 2 block of one colour, and the pointer
// still hits in logical pixels, also at the half-pixel positions such a
// screen reports.

#include "UiTestSupport.h"
#include "WholePixels.h"
#include "ui/PictureStore.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

constexpr int kRatio = 2;

// A pointer event at a fractional position, as a high-density screen
// delivers them: half a logical pixel is one device pixel.
void SendAt(QWidget& window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
            QPointF pos) {
    static int time = 100000;
    time += 2000; // never a double click
    QWindow* handle = window.windowHandle();
    qt_handleMouseEvent(handle, pos, handle->mapToGlobal(pos), held, button, type, Qt::NoModifier,
                        time);
    QCoreApplication::processEvents();
}

class HighDensity : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before the application exists, as a user's setting would be.
        qputenv("QT_SCALE_FACTOR", QByteArray::number(kRatio));
        EnsureApplication();
    }

    void SetUp() override {
        form = std::make_unique<RecordingMainWindow>();
        ShowAndWait(*form);
        ASSERT_EQ(form->devicePixelRatio(), kRatio);
    }

    // What the window shows, in device pixels.
    QImage Shown() const {
        QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), form->size() * kRatio);
        return shown;
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<RecordingMainWindow> form;
};

TEST_F(HighDensity, SkinKeysAndIconsScaleByWholePixelsWithoutSmoothing) {
    const QImage shown = Shown();
    const QImage background = form->Background->Picture().convertToFormat(QImage::Format_RGB32);
    // The background where no part covers it: a strip of the keypad between
    // two key rows.
    const QImage strip = background.copy(0, 65, 226, 5);
    EXPECT_TRUE(DrawnInWholeBlocks(shown, strip, {0, 65}, background, kRatio));
    for (PictureComponent* key : form->Keys)
        EXPECT_TRUE(DrawnInWholeBlocks(shown, key->Picture(), key->pos(), background, kRatio))
            << key->objectName().toStdString();
    for (PictureComponent* icon : {form->CloseIcon, form->MinimizeIcon, form->AboutIcon})
        EXPECT_TRUE(DrawnInWholeBlocks(shown, icon->Picture(), icon->pos(), background, kRatio))
            << icon->objectName().toStdString();
}

// A position within a key, in logical pixels that may be halves, and
// whether a press there followed by a release acts.
struct HalfPixelCase {
    const char* name;
    QPointF press;  // in the key's coordinates
    QPointF moveTo; // where the pointer is when the button comes up
    bool acts;
};

void PrintTo(const HalfPixelCase& c, std::ostream* os) {
    *os << c.name;
}

class HalfPixelHits : public HighDensity, public ::testing::WithParamInterface<HalfPixelCase> {};

TEST_P(HalfPixelHits, CountInTheLogicalPixelTheyLieIn) {
    const HalfPixelCase& c = GetParam();
    PictureComponent* key = form->KeyOfTag(1); // 30 x 20
    const QPointF origin = key->pos();
    SendAt(*form, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, origin + c.press);
    SendAt(*form, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, origin + c.moveTo);
    SendAt(*form, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, origin + c.moveTo);
    EXPECT_EQ(form->pressed, c.acts ? std::vector<int>{1} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Key, HalfPixelHits,
    ::testing::Values(
        // The key's last device column and row belong to its last logical
        // column and row, which count as over the key.
        HalfPixelCase{"LastDevicePixelIsOnTheKey", {15, 10}, {29.5, 19.5}, true},
        // Its second device column is still its logical column 0, which
        // counts as off the key.
        HalfPixelCase{"SecondDeviceColumnIsOffTheKey", {15, 10}, {0.5, 10}, false},
        HalfPixelCase{"SecondDeviceRowIsOffTheKey", {15, 10}, {15, 0.5}, false},
        // A press on the key's last device column lands on the key, not on
        // the background beside it.
        HalfPixelCase{"PressOnTheLastDeviceColumnLandsOnTheKey", {29.5, 10}, {15, 10}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighDensity, ShapeCutsTheCornersInLogicalPixels) {
    // The background drags the window; a press that lands on it is seen
    // here instead.
    int backgroundPresses = 0;
    form->Background->OnMouseDown = [&](auto...) { ++backgroundPresses; };
    // (2, 2) lies outside the rounded shape; each of its four device pixels
    // does too.
    for (QPointF p : {QPointF(2, 2), QPointF(2.5, 2.5), QPointF(223.5, 301.5)}) {
        SendAt(*form, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
        SendAt(*form, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
    }
    EXPECT_EQ(backgroundPresses, 0);
    SendAt(*form, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {113.5, 290.5});
    SendAt(*form, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {113.5, 290.5});
    EXPECT_EQ(backgroundPresses, 1);
}

} // namespace
} // namespace scicalc::test
