// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Assembly.h"

#include "assets/BackgroundArt.h"
#include "assets/ChromeIconArt.h"
#include "assets/KeyTable.h"
#include "assets/Lettering.h"
#include "assets/Palette.h"
#include "assets/PixelFont.h"
#include "engine/StringTable.h"

#include <QPainter>
#include <QPainterPath>

namespace scicalc::art {

namespace {

QColor Colour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Draws picture at (x, y), leaving out its transparent colour, the colour of
// its bottom-left pixel, as the window does.
void DrawTransparent(QImage& target, const QImage& picture, int x, int y) {
    const QRgb clear = picture.pixel(0, picture.height() - 1);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (picture.pixel(px, py) != clear)
                target.setPixel(x + px, y + py, picture.pixel(px, py));
}

// A label's text as the window's fonts put it: a few rows into the label,
// the display's right-aligned.
struct LabelLettering {
    const char* name;
    std::string_view text;
    int left, top;
    Place place;
};

LabelLettering DisplayLettering() {
    constexpr std::string_view zero = "0";
    return {"the display's text", zero,
            kDisplayPlace.Left + kDisplayPlace.Width - BoldFont().textWidth(zero),
            kDisplayPlace.Top + 5, kDisplayPlace};
}

LabelLettering DegreesLettering() {
    return {"the degrees indicator's caption", texts::kDegreesCaption, kDegreesIndicatorPlace.Left,
            kDegreesIndicatorPlace.Top + 3, kDegreesIndicatorPlace};
}

} // namespace

std::vector<PlacedText> AssembledTexts() {
    std::vector<PlacedText> placed;
    for (const LabelLettering& label : {DisplayLettering(), DegreesLettering()}) {
        const Mask::Box covered = BoldFont().render(label.text).bounds();
        placed.push_back({std::string(label.name) + " \"" + std::string(label.text) + "\"",
                          {label.left + covered.left, label.top + covered.top,
                           covered.right - covered.left + 1, covered.bottom - covered.top + 1},
                          label.place});
    }
    return placed;
}

QImage AssembleCalculator(const QImage& background, const std::vector<QImage>& keyUpPictures,
                          const std::vector<QImage>& icons, const QColor& outside) {
    QImage face = background.convertToFormat(QImage::Format_RGB32);
    for (const KeySkin& key : kKeys)
        DrawTransparent(face, keyUpPictures[TagNumber(key.Tag)], key.Left, key.Top);
    // Icons in ChromeIcon order: close, minimise, About.
    DrawTransparent(face, icons[0], kCloseIcon.Left, kIconTop);
    DrawTransparent(face, icons[1], kMinimizeIcon.Left, kIconTop);
    DrawTransparent(face, icons[2], kAboutIcon.Left, kIconTop);

    QPainter p(&face);
    const LabelLettering display = DisplayLettering(), degrees = DegreesLettering();
    DrawPixels(p, BoldFont().render(display.text), display.left, display.top,
               Colour(palette::kDisplayInk));
    DrawPixels(p, BoldFont().render(degrees.text), degrees.left, degrees.top,
               Colour(palette::kIndicatorInk));

    // The window's rounded outline.
    QPainterPath outsideShape;
    outsideShape.addRect(face.rect());
    QPainterPath window;
    window.addRoundedRect(QRectF(0, 0, face.width(), face.height()), 10, 10);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(outsideShape.subtracted(window), outside);
    p.end();
    return face;
}

} // namespace scicalc::art
