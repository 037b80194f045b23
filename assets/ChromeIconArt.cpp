// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ChromeIconArt.h"

#include "assets/KeyStyles.h"

#include <algorithm>
#include <cmath>

namespace scicalc::art {

namespace {

// Renders a round button by computing each pixel directly, without QPainter. DrawChromeIcon takes
// a grid of samples per pixel, shades those inside the disc with ButtonShade, turns them black
// where InMark reports a hit, and mixes their average into the matte by the share covered. Pixels
// the disc misses keep the transparent colour, which touched pixels must never equal, or they
// would vanish when the icon is drawn over the panel.
constexpr double kCentre = 8.0;
// The disc spans 0.4 to 15.6, so the corner pixels stay transparent. AssembleCalculator's drawing
// relies on this, as it reads the colour to leave out from the bottom-left pixel.
constexpr double kRadius = 7.6;
constexpr int kSamples = 4; // per axis, for edge and mark coverage

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Distance from point p to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    // Clamping to the segment's ends gives strokes round caps. The two ends must differ, since the
    // squared length is the divisor.
    const double t = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

bool InMark(IconMark mark, double x, double y) {
    switch (mark) {
    case IconMark::Cross:
        return SegmentDistance(x, y, 5.2, 5.2, 10.8, 10.8) <= 1.05 ||
               SegmentDistance(x, y, 10.8, 5.2, 5.2, 10.8) <= 1.05;
    case IconMark::Dash:
        return x >= 4.5 && x <= 11.5 && y >= 7.0 && y <= 9.0;
    case IconMark::Exclamation:
        return (SegmentDistance(x, y, 8.0, 4.2, 8.0, 8.6) <= 1.05) ||
               std::hypot(x - 8.0, y - 11.3) <= 1.15;
    }
    return false;
}

// A grey-blue sphere lit from the upper left, with a darker rim.
Rgb ButtonShade(double x, double y) {
    const double dx = (x - kCentre) / kRadius, dy = (y - kCentre) / kRadius;
    const double r2 = dx * dx + dy * dy;
    // Height of the unit sphere above this point; the maximum keeps rounding at the edge from
    // giving the root of a negative number.
    const double dz = std::sqrt(std::max(0.0, 1.0 - r2));
    // Light from up-left and towards the viewer.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    const double lambert = Clamp01(dx * lx + dy * ly + dz * lz);
    // The high power confines the highlight to a small spot: at the centre lambert is 0.70, which
    // leaves only about 0.002.
    const double highlight = std::pow(lambert, 18.0);
    const Rgb base{96, 116, 150};
    const Rgb lit{176, 192, 218};
    Rgb c = Mix(base, lit, lambert);
    c = Mix(c, Rgb{245, 248, 255}, highlight * 0.8);
    const double rim = Clamp01((std::sqrt(r2) - 0.86) / 0.14);
    return Mix(c, Rgb{44, 54, 78}, rim * 0.85);
}

Rgb Get(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

} // namespace

QImage DrawChromeIcon(IconMark mark, const QImage& matte) {
    return DrawChromeIconForDevice(mark, matte);
}

QImage DrawChromeIconForDevice(IconMark mark, const QImage& matte) {
    const int size = matte.width();
    // The icon's pixels per device pixel.
    const double pixel = double(kIconSize) / size;
    QImage icon(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            double sr = 0, sg = 0, sb = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = (x + (sx + 0.5) / kSamples) * pixel;
                    const double py = (y + (sy + 0.5) / kSamples) * pixel;
                    if (std::hypot(px - kCentre, py - kCentre) > kRadius)
                        continue;
                    ++inside;
                    Rgb c = ButtonShade(px, py);
                    if (InMark(mark, px, py))
                        c = {0, 0, 0};
                    sr += c.r, sg += c.g, sb += c.b;
                }
            Rgb colour = palette::kTransparent;
            if (inside > 0) {
                colour = {static_cast<int>(std::lround(sr / inside)),
                          static_cast<int>(std::lround(sg / inside)),
                          static_cast<int>(std::lround(sb / inside))};
                const double coverage = double(inside) / (kSamples * kSamples);
                colour = Mix(Get(matte, x, y), colour, coverage);
                // The mark's edge may average to anything but never to the
                // transparent colour.
                if (colour == palette::kTransparent)
                    colour.g = 254;
            }
            icon.setPixel(x, y, qRgb(colour.r, colour.g, colour.b));
        }
    return icon;
}

} // namespace scicalc::art
