// SPDX-License-Identifier: GPL-3.0-or-later
// The skin at the device pixel ratio the screen asks for, fractional ones
// included (CTest runs this once per ratio: QT_SCALE_FACTOR 1, 1.25, 1.5,
// 1.75 and 2, and a 264 dpi screen, 2.75): every keypad pixel is a colour
// of our own drawing, and at a fractional ratio each key, chrome icon and
// the background is exactly what the drawing code draws for the device
// pixels it covers, not a picture blown up; so is the About picture.

#include "SkinColours.h"
#include "UiTestSupport.h"
#include "WholePixels.h"
#include "ui/AboutWindow.h"
#include "ui/startup/QtEnvironment.h"

#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

// The ratio this run's environment asks for.
double RequestedRatio() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
        return qEnvironmentVariableIntValue("QT_FONT_DPI") / 96.0;
    return 1.0;
}

bool IsWhole(double ratio) {
    return ratio == std::round(ratio);
}

class FractionalScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareQtEnvironment(); // as the program's start does
        EnsureApplication();
    }

    void SetUp() override {
        form = std::make_unique<MainWindow>();
        ShowAndWait(*form);
        ASSERT_DOUBLE_EQ(form->devicePixelRatioF(), RequestedRatio());
        shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    double Ratio() const { return RequestedRatio(); }

    // A part's picture as it must appear: drawn for its device pixels, the
    // background's where the part is transparent.
    QImage Expected(PictureComponent* part, const QImage& deviceBackground) const {
        QImage drawn = DrawForDevicePixels(part->Picture(), part->pos(), Ratio())
                           .convertToFormat(QImage::Format_RGB32);
        const QRect device = DeviceRectOf(part->pos(), part->size(), Ratio());
        const QRgb clear = drawn.pixel(0, drawn.height() - 1);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) == clear)
                    drawn.setPixel(x, y, deviceBackground.pixel(device.topLeft() + QPoint(x, y)));
        return drawn;
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> form;
    QImage shown;
};

TEST_F(FractionalScreen, EveryKeypadPixelIsAColourOfTheSkin) {
    std::vector<QImage> backgrounds{form->Background->Picture()};
    if (!IsWhole(Ratio()))
        backgrounds.push_back(DrawForDevicePixels(form->Background->Picture(), {0, 0}, Ratio()));
    const QRect keypad = DeviceRectOf(KeypadArea().topLeft(), KeypadArea().size(), Ratio());
    const double share = ShareOfColours(shown, keypad, SkinColours(backgrounds));
    RecordProperty("keypad_skin_share", QString::number(share * 100, 'f', 2).toStdString());
    std::printf("keypad pixels in skin colours at %.2f: %.2f %%\n", Ratio(), share * 100);
    EXPECT_EQ(share, 1.0);
}

TEST_F(FractionalScreen, EveryPictureIsDrawnForItsDevicePixels) {
    const QImage background = form->Background->Picture().convertToFormat(QImage::Format_RGB32);
    std::vector<PictureComponent*> parts(form->Keys.begin(), form->Keys.end());
    parts.insert(parts.end(), {form->CloseIcon, form->MinimizeIcon, form->AboutIcon});
    if (IsWhole(Ratio())) {
        // Whole blocks of the pictures themselves, as ever.
        for (PictureComponent* part : parts)
            EXPECT_TRUE(
                DrawnInWholeBlocks(shown, part->Picture(), part->pos(), background, int(Ratio())))
                << part->objectName().toStdString();
        return;
    }
    const QImage deviceBackground =
        DrawForDevicePixels(form->Background->Picture(), {0, 0}, Ratio())
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(deviceBackground.size(), shown.size());
    // A strip of bare background between the display and the keys.
    const QRect strip = DeviceRectOf({20, 64}, {186, 4}, Ratio());
    EXPECT_EQ(shown.copy(strip), deviceBackground.copy(strip));
    for (PictureComponent* part : parts) {
        const QRect device = DeviceRectOf(part->pos(), part->size(), Ratio());
        EXPECT_EQ(shown.copy(device), Expected(part, deviceBackground))
            << part->objectName().toStdString();
    }
}

TEST_F(FractionalScreen, APressedKeyIsDrawnForItsDevicePixelsToo) {
    PictureComponent* key = form->KeyOfTag(TagNumber(KeyTag::Digit7));
    PointerDriver pointer(*form);
    pointer.Press(Qt::LeftButton, key->pos() + QPoint(10, 10));
    const QImage pressed = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    pointer.Release(Qt::LeftButton, key->pos() + QPoint(10, 10));
    ASSERT_EQ(key->Picture().constBits(),
              LoadKeyPicture(KeyPictureNumber(TagNumber(KeyTag::Digit7), KeyPictureState::AtRest))
                  .constBits());
    const QImage down =
        LoadKeyPicture(KeyPictureNumber(TagNumber(KeyTag::Digit7), KeyPictureState::Held));
    const QRect device = DeviceRectOf(key->pos(), key->size(), Ratio());
    const QImage drawn =
        DrawForDevicePixels(down, key->pos(), Ratio()).convertToFormat(QImage::Format_RGB32);
    // Away from the transparent corners the key is its down picture.
    const QRect inner = QRect(QPoint(0, 0), device.size()).adjusted(6, 6, -6, -6);
    if (IsWhole(Ratio()))
        EXPECT_EQ(pressed.copy(device).copy(inner),
                  down.scaled(device.size()).convertToFormat(QImage::Format_RGB32).copy(inner));
    else
        EXPECT_EQ(pressed.copy(device).copy(inner), drawn.copy(inner));
}

TEST_F(FractionalScreen, AboutPictureIsDrawnForItsDevicePixels) {
    AboutWindow about(form.get());
    about.Artwork->SetPicture(LoadAboutPicture());
    ShowAndWait(about);
    QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& picture = about.Artwork->Picture();
    QImage expected = (IsWhole(Ratio()) ? picture.scaled(picture.size() * int(Ratio()))
                                        : DrawForDevicePixels(picture, {0, 0}, Ratio()))
                          .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected.size());
    // The "&Ok" text is the label's, drawn over the picture: left out.
    const QRect ok = DeviceRectOf(about.OkLabel->pos(), about.OkLabel->size(), Ratio());
    for (QImage* image : {&shown, &expected})
        for (int y = ok.top(); y <= ok.bottom(); ++y)
            for (int x = ok.left(); x <= ok.right(); ++x)
                image->setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_TRUE(shown == expected);
}

} // namespace
} // namespace scicalc::test
