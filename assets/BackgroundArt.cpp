// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/BackgroundArt.h"

#include "assets/Lettering.h"
#include "assets/PixelFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace scicalc::art {

namespace {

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
    p.setBrush(QColor(10, 22, 58));
    p.drawRoundedRect(outline, kPanelRadius, kPanelRadius);

    // The bevel: lit from the upper left.
    QLinearGradient bevel(0, 0, kBackgroundWidth, kBackgroundHeight);
    bevel.setColorAt(0.0, QColor(132, 170, 232));
    bevel.setColorAt(0.5, QColor(52, 92, 168));
    bevel.setColorAt(1.0, QColor(16, 36, 92));
    p.setBrush(bevel);
    p.drawRoundedRect(outline.adjusted(1, 1, -1, -1), kPanelRadius - 1, kPanelRadius - 1);

    // The body: a deep blue, a little lighter at the top.
    QLinearGradient body(0, 0, 0, kBackgroundHeight);
    body.setColorAt(0.0, QColor(58, 102, 180));
    body.setColorAt(0.45, QColor(40, 80, 160));
    body.setColorAt(1.0, QColor(26, 56, 128));
    p.setBrush(body);
    p.drawRoundedRect(outline.adjusted(3, 3, -3, -3), kPanelRadius - 3, kPanelRadius - 3);
}

// A recessed area: shadow on the upper left, light on the lower right.
void DrawRecess(QPainter& p, const QPainterPath& shape, const QBrush& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 226));
    p.drawPath(shape.translated(1, 1));
    p.setBrush(QColor(14, 30, 76));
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
    DrawRecess(p, bezel, QColor(20, 34, 70));
    p.setBrush(QColor(0, 0, 0));
    p.drawPath(window);
}

void DrawKeypadPlate(QPainter& p) {
    QPainterPath plate;
    plate.addRoundedRect(QRectF(8, 64, 210, 208), 7, 7);
    QLinearGradient fill(0, 64, 0, 272);
    fill.setColorAt(0.0, QColor(34, 68, 142));
    fill.setColorAt(1.0, QColor(24, 50, 112));
    DrawRecess(p, plate, fill);
}

void DrawNamePlate(QPainter& p) {
    const Mask name = BoldFont().render("Scientific Calculator");
    const int x = 15, y = 282;
    // Raised lettering: a dark shadow one pixel down and right.
    DrawPixels(p, name, x + 1, y + 1, QColor(12, 26, 66));
    DrawPixels(p, name, x, y, QColor(222, 232, 250));

    // A small speaker grille balances the name on the right.
    for (int i = 0; i < 5; ++i) {
        const int gx = 178 + i * 7;
        p.fillRect(gx, 281, 3, 11, QColor(12, 26, 66));
        p.fillRect(gx + 1, 282, 2, 10, QColor(70, 110, 186));
    }
}

} // namespace

QImage DrawBackground() {
    QImage image(kBackgroundWidth, kBackgroundHeight, QImage::Format_RGB888);
    image.fill(QColor(10, 22, 58));
    QPainter p(&image);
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
