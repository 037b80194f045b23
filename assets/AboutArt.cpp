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

// The column of the name, its description and the plot, right of the
// calculator and above the "&Ok" text; the rule under the name spans it.
constexpr int kColumnLeft = kOkPlace.Left;
constexpr int kColumnWidth = 622;
constexpr int kRuleTop = 162, kRuleHeight = 2;
constexpr int kOkMargin = 4; // the white kept around "&Ok"
const QRectF kPlotArea(kColumnLeft, 318, 620, 160);
constexpr int kLegendLeft = kColumnLeft + 14 + 30; // right of its swatch
constexpr int kLegendTop = 318 + 160 - 50;
constexpr int kLegendStep = 22;

// A line of dot lettering: its first dot cell's top-left corner, the dot
// pitch, and the place it has on the picture.
struct AboutLine {
    const char* name;
    std::string_view text;
    double left, top, pitch;
    Place place;
};

AboutLine TitleLine() {
    return {"the About picture's name",
            texts::kProductName,
            kColumnLeft,
            104,
            5.0,
            {kColumnLeft, 104, kColumnWidth, kRuleTop - 104}};
}
AboutLine TaglineLine() {
    constexpr int top = kRuleTop + kRuleHeight;
    return {"the About picture's tagline",
            texts::kAboutTagline,
            kColumnLeft,
            176,
            2.0,
            {kColumnLeft, top, kColumnWidth, kOkPlace.Top - kOkMargin - top}};
}
AboutLine LegendLine(const char* name, std::string_view text, int row) {
    const int top = kLegendTop + row * kLegendStep;
    const int right = int(kPlotArea.left() + kPlotArea.width());
    return {name,        text, kLegendLeft,
            double(top), 2.0,  {kLegendLeft, top, right - kLegendLeft, kLegendStep}};
}
AboutLine SineLegend() {
    return LegendLine("the About plot's sine legend", "sin x", 0);
}
AboutLine CosineLegend() {
    return LegendLine("the About plot's cosine legend", "cos x", 1);
}

void DrawLine(QPainter& p, const AboutLine& line, const QColor& colour) {
    DrawDots(p, BoldFont().render(line.text), line.left, line.top, line.pitch, colour);
}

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
    DrawLine(p, TitleLine(), kTitleBlue);
    DrawLine(p, TaglineLine(), QColor(88, 116, 172));
    // A rule between the name and its description.
    p.fillRect(QRectF(kColumnLeft, kRuleTop, kColumnWidth, kRuleHeight), kGrid.darker(108));
}

// Sine and cosine over one turn on graph paper, with their names.
void DrawPlot(QPainter& p) {
    const QRectF area = kPlotArea;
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
    const double swatchLeft = area.left() + 14;
    p.fillRect(QRectF(swatchLeft, kLegendTop + 6, 22, 3), kTitleBlue);
    DrawLine(p, SineLegend(), kTitleBlue);
    p.fillRect(QRectF(swatchLeft, kLegendTop + kLegendStep + 6, 22, 3), kSoftBlue);
    DrawLine(p, CosineLegend(), kSoftBlue);
}

} // namespace

std::vector<PlacedText> AboutTexts() {
    std::vector<PlacedText> placed;
    for (const AboutLine& line : {TitleLine(), TaglineLine(), SineLegend(), CosineLegend()}) {
        const Mask::Box covered = BoldFont().render(line.text).bounds();
        const int left = int(std::floor(line.left + covered.left * line.pitch));
        const int top = int(std::floor(line.top + covered.top * line.pitch));
        const int right = int(std::ceil(line.left + (covered.right + 1) * line.pitch));
        const int bottom = int(std::ceil(line.top + (covered.bottom + 1) * line.pitch));
        placed.push_back({std::string(line.name) + " \"" + std::string(line.text) + "\"",
                          {left, top, right - left, bottom - top},
                          line.place});
    }
    return placed;
}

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
    p.fillRect(QRect(kOkPlace.Left - kOkMargin, kOkPlace.Top - kOkMargin,
                     kOkPlace.Width + 2 * kOkMargin, kOkPlace.Height + 2 * kOkMargin),
               Qt::white);
    p.end();
    return image;
}

} // namespace scicalc::art
