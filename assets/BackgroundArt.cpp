// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/BackgroundArt.h"

#include "assets/Lettering.h"
#include "assets/Palette.h"
#include "assets/PixelFont.h"
#include "engine/StringTable.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace scicalc::art {

namespace {

QColor Colour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The window is cut to a rounded rectangle with corners of radius 10; the
// panel follows that outline.
constexpr double kPanelRadius = 10.0;

// The display window: a wide left part for the indicators, and a lower right
// part that leaves room above it for the chrome icons.
QPainterPath DisplayWindow() {
    QPainterPath left, right;
    left.addRoundedRect(QRectF(9, 15, 128, 41), 5, 5);
    right.addRoundedRect(QRectF(9, 30, 208, 26), 5, 5);
    QPainterPath window = left.united(right);
    // Soften the inner step between the two parts.
    QPainterPath fillet;
    fillet.moveTo(137, 30);
    fillet.lineTo(137, 22);
    fillet.quadTo(137, 30, 145, 30);
    fillet.closeSubpath();
    return window.united(fillet).simplified();
}

void DrawPanel(QPainter& p) {
    const QRectF outline(0, 0, kBackgroundWidth, kBackgroundHeight);
    // The outermost ring: a dark edge the size of the window.
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(palette::kPanelRim));
    p.drawRoundedRect(outline, kPanelRadius, kPanelRadius);

    // The bevel: lit from the upper left.
    QLinearGradient bevel(0, 0, kBackgroundWidth, kBackgroundHeight);
    bevel.setColorAt(0.0, Colour(palette::kPanelBevelLight));
    bevel.setColorAt(0.5, Colour(palette::kPanelBevelMiddle));
    bevel.setColorAt(1.0, Colour(palette::kPanelBevelDark));
    p.setBrush(bevel);
    p.drawRoundedRect(outline.adjusted(1, 1, -1, -1), kPanelRadius - 1, kPanelRadius - 1);

    // The body: a little lighter at the top.
    QLinearGradient body(0, 0, 0, kBackgroundHeight);
    body.setColorAt(0.0, Colour(palette::kPanelBodyTop));
    body.setColorAt(0.45, Colour(palette::kPanelBodyMiddle));
    body.setColorAt(1.0, Colour(palette::kPanelBodyBottom));
    p.setBrush(body);
    p.drawRoundedRect(outline.adjusted(3, 3, -3, -3), kPanelRadius - 3, kPanelRadius - 3);
}

// A recessed area: shadow on the upper left, light on the lower right.
void DrawRecess(QPainter& p, const QPainterPath& shape, const QBrush& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(palette::kRecessLight));
    p.drawPath(shape.translated(1, 1));
    p.setBrush(Colour(palette::kRecessShadow));
    p.drawPath(shape.translated(-1, -1));
    p.setBrush(fill);
    p.drawPath(shape);
}

void DrawDisplay(QPainter& p) {
    const QPainterPath window = DisplayWindow();
    // A dark bezel frames the glass.
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath bezel = stroker.createStroke(window).united(window);
    DrawRecess(p, bezel, Colour(palette::kDisplayBezel));
    p.setBrush(Colour(palette::kDisplayGlass));
    p.drawPath(window);
}

void DrawKeypadPlate(QPainter& p) {
    QPainterPath plate;
    plate.addRoundedRect(QRectF(8, 64, 210, 208), 7, 7);
    QLinearGradient fill(0, 64, 0, 272);
    fill.setColorAt(0.0, Colour(palette::kKeypadPlateTop));
    fill.setColorAt(1.0, Colour(palette::kKeypadPlateBottom));
    DrawRecess(p, plate, fill);
}

// The name's lettering and the grille right of it, below the keypad plate.
constexpr int kNameLeft = 15, kNameTop = 282;
constexpr int kGrilleLeft = 178;
constexpr int kNameShadow = 1; // the shadow's offset, down and right

void DrawNamePlate(QPainter& p) {
    const Mask name = BoldFont().render(texts::kProductName);
    const int x = kNameLeft, y = kNameTop;
    // Raised lettering: a dark shadow one pixel down and right.
    DrawPixels(p, name, x + kNameShadow, y + kNameShadow, Colour(palette::kNamePlateShadow));
    DrawPixels(p, name, x, y, Colour(palette::kNamePlateLettering));

    // A small speaker grille balances the name on the right.
    for (int i = 0; i < 5; ++i) {
        const int gx = kGrilleLeft + i * 7;
        p.fillRect(gx, 281, 3, 11, Colour(palette::kNamePlateShadow));
        p.fillRect(gx + 1, 282, 2, 10, Colour(palette::kGrilleLight));
    }
}

} // namespace

std::vector<PlacedText> BackgroundTexts() {
    // From the panel's left margin to a gap before the grille, between the
    // keypad plate and the panel's rim.
    constexpr Place plate{kNameLeft, 276, kGrilleLeft - 4 - kNameLeft, 22};
    const Mask::Box covered = BoldFont().render(texts::kProductName).bounds();
    const Place needed{kNameLeft + covered.left, kNameTop + covered.top,
                       covered.right - covered.left + 1 + kNameShadow,
                       covered.bottom - covered.top + 1 + kNameShadow};
    return {{"the background's name plate \"" + std::string(texts::kProductName) + "\"", needed,
             plate}};
}

QImage DrawBackground() {
    return DrawBackgroundForDevice(QSize(kBackgroundWidth, kBackgroundHeight));
}

QImage DrawBackgroundForDevice(QSize device) {
    QImage image(device, QImage::Format_RGB888);
    image.fill(Colour(palette::kPanelRim));
    QPainter p(&image);
    if (device != QSize(kBackgroundWidth, kBackgroundHeight))
        p.scale(double(device.width()) / kBackgroundWidth,
                double(device.height()) / kBackgroundHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawPanel(p);
    DrawDisplay(p);
    DrawKeypadPlate(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawNamePlate(p);
    p.end();
    return image;
}

} // namespace scicalc::art
