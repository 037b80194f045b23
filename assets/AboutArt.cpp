// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AboutArt.h"

#include "assets/Lettering.h"
#include "assets/PixelFont.h"
#include "engine/StringTable.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace scicalc::art {

namespace {

const QColor kTitleBlue(24, 72, 176);
const QColor kSoftBlue(120, 150, 205);
const QColor kGrid(228, 235, 248);

// scale: device pixels per picture pixel, with which the portrait is made
// for the device pixels it covers rather than enlarged by the painter.
void DrawPortrait(QPainter& p, const QImage& calculator, double scale) {
    constexpr double kScale = 1.2;
    const QRectF place(24, 82, calculator.width() * kScale, calculator.height() * kScale);
    // A soft shadow under the calculator, falling to the lower right.
    p.setPen(Qt::NoPen);
    for (int i = 12; i >= 1; --i) {
        p.setBrush(QColor(20, 30, 60, 7));
        p.drawRoundedRect(place.translated(7, 9).adjusted(-i, -i, i, i), 12 + i, 12 + i);
    }
    QPainterPath outline;
    outline.addRoundedRect(place, 10 * kScale, 10 * kScale);
    // Enlarged by whole pixels first, then brought down to size with
    // averaging: crisper than stretching the small picture directly.
    const QImage large =
        calculator.scaled(calculator.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.save();
    p.setClipPath(outline);
    if (scale == 1.0) {
        p.drawImage(place.topLeft(), large.scaled(place.size().toSize(), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
    } else {
        const QRect device = QRectF(place.topLeft() * scale, place.size() * scale).toAlignedRect();
        p.resetTransform(); // the clip stays where it was set
        p.drawImage(device.topLeft(),
                    large.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    p.restore();
}

void DrawTitle(QPainter& p) {
    const Mask title = BoldFont().render(texts::kProductName);
    DrawDots(p, title, kOkPlace.Left, 104, 5.0, kTitleBlue);
    const Mask tagline = BoldFont().render(texts::kAboutTagline);
    DrawDots(p, tagline, kOkPlace.Left, 176, 2.0, QColor(88, 116, 172));
    // A rule between the name and its description.
    p.fillRect(QRectF(kOkPlace.Left, 162, 622, 2), kGrid.darker(108));
}

// Sine and cosine over one turn on graph paper, with their names.
void DrawPlot(QPainter& p) {
    const QRectF area(kOkPlace.Left, 318, 620, 160);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i <= 16; ++i) {
        const double x = area.left() + area.width() * i / 16.0;
        p.fillRect(QRectF(x, area.top(), 1, area.height() + 1), kGrid);
    }
    for (int i = 0; i <= 4; ++i) {
        const double y = area.top() + area.height() * i / 4.0;
        p.fillRect(QRectF(area.left(), y, area.width() + 1, 1), kGrid);
    }
    p.fillRect(QRectF(area.left(), area.center().y(), area.width() + 1, 1), kSoftBlue);

    p.setRenderHint(QPainter::Antialiasing, true);
    auto curve = [&](auto f) {
        QPainterPath path;
        for (int i = 0; i <= 400; ++i) {
            const double t = 2 * std::numbers::pi * i / 400.0;
            const QPointF point(area.left() + area.width() * i / 400.0,
                                area.center().y() - f(t) * area.height() * 0.42);
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        return path;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSoftBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve([](double t) { return std::cos(t); }));
    p.setPen(QPen(kTitleBlue, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve([](double t) { return std::sin(t); }));

    // The legend sits in the lower left, where both curves are still high.
    p.setRenderHint(QPainter::Antialiasing, false);
    const double legendLeft = area.left() + 14, legendTop = area.bottom() - 50;
    p.fillRect(QRectF(legendLeft, legendTop + 6, 22, 3), kTitleBlue);
    DrawDots(p, BoldFont().render("sin x"), legendLeft + 30, legendTop, 2.0, kTitleBlue);
    p.fillRect(QRectF(legendLeft, legendTop + 28, 22, 3), kSoftBlue);
    DrawDots(p, BoldFont().render("cos x"), legendLeft + 30, legendTop + 22, 2.0, kSoftBlue);
}

} // namespace

QImage DrawAbout(const QImage& calculator) {
    return DrawAboutForDevice(calculator, QSize(kAboutWidth, kAboutHeight));
}

QImage DrawAboutForDevice(const QImage& calculator, QSize device) {
    QImage image(device, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    const double scale = double(device.width()) / kAboutWidth;
    if (device != QSize(kAboutWidth, kAboutHeight))
        p.scale(scale, double(device.height()) / kAboutHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawPortrait(p, calculator, device == QSize(kAboutWidth, kAboutHeight) ? 1.0 : scale);
    DrawTitle(p);
    DrawPlot(p);
    // The About window writes its "&Ok" text on plain white.
    p.fillRect(QRect(kOkPlace.Left - 4, kOkPlace.Top - 4, kOkPlace.Width + 8, kOkPlace.Height + 8),
               Qt::white);
    p.end();
    return image;
}

} // namespace scicalc::art
