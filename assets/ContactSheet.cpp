// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ContactSheet.h"

#include "assets/Lettering.h"
#include "assets/PixelFont.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <string>

namespace scicalc::art {

namespace {

// Lays out the key pictures, background, assembled calculator and icons on one labelled sheet.
// Keys are first paired by number, because the pair count and picture sizes fix the sheet's
// dimensions before anything is painted. Narrow pairs then fill a grid, a wide pair takes the row
// below it, and the remaining pictures form a strip at the bottom.
constexpr int kZoom = 4;
constexpr int kMargin = 20;
constexpr int kGap = 10;
const QColor kSheet(58, 60, 66);
const QColor kInk(235, 235, 235);

void DrawLabel(QPainter& p, const std::string& text, int x, int y) {
    const Mask mask = BoldFont().render(text);
    for (int my = 0; my < mask.height(); ++my)
        for (int mx = 0; mx < mask.width(); ++mx)
            if (mask.at(mx, my))
                p.fillRect(x + mx * 2, y + my * 2, 2, 2, kInk);
}

void DrawZoomed(QPainter& p, const QImage& image, int x, int y, int zoom) {
    p.drawImage(QRect(x, y, image.width() * zoom, image.height() * zoom), image);
}

} // namespace

QImage DrawContactSheet(const std::vector<NamedPicture>& keys, const QImage& background,
                        const QImage& assembled, const std::vector<QImage>& icons) {
    // Pair every up picture with its down picture.
    std::map<int, std::pair<QImage, QImage>> pairs;
    // A number ending in 0 is an up picture and opens its own pair; another joins the pair one
    // below it, so 121 becomes the second picture of pair 120.
    for (const NamedPicture& key : keys)
        (key.number % 10 == 0 ? pairs[key.number].first : pairs[key.number - 1].second) = key.image;

    constexpr int kColumns = 4;
    // Room for two pictures 30 pixels wide: 240 + 10 + 40 = 290.
    const int cellWidth = 2 * 30 * kZoom + kGap + 2 * kMargin;
    const int cellHeight = 20 * kZoom + 24 + kMargin;
    const int wideWidth = 2 * 70 * kZoom + kGap + 2 * kMargin;
    const int skinWidth = (background.width() + assembled.width()) * 2 + 4 * kMargin +
                          static_cast<int>(icons.size()) * (16 * kZoom + kGap);
    const int sheetWidth = std::max({kColumns * cellWidth, wideWidth, skinWidth}) + kMargin;

    // Rounds up, so 9 pairs need (9 + 3) / 4 = 3 rows. A wide pair is counted too, though it
    // stands in the extra row added below.
    const int keyRows = (static_cast<int>(pairs.size()) + kColumns - 1) / kColumns;
    const int skinTop = kMargin + (keyRows + 1) * cellHeight;
    // Only the background's height counts here, which suits an assembled picture of the same size.
    const int sheetHeight = skinTop + background.height() * 2 + 24 + 2 * kMargin;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB888);
    sheet.fill(kSheet);
    QPainter p(&sheet);

    int column = 0, row = 0;
    for (const auto& [number, pair] : pairs) {
        // The wide pair has one fixed place and leaves column and row alone, so the grid closes up
        // around it. A second wide pair would land on the first.
        const bool wide = pair.first.width() > 30;
        int x, y;
        if (wide) {
            x = kMargin;
            y = kMargin + keyRows * cellHeight;
        } else {
            x = kMargin + column * cellWidth;
            y = kMargin + row * cellHeight;
            if (++column == kColumns) {
                column = 0;
                ++row;
            }
        }
        const int zoomedWidth = pair.first.width() * kZoom;
        DrawLabel(p, std::to_string(number), x, y);
        DrawLabel(p, std::to_string(number + 1), x + zoomedWidth + kGap, y);
        DrawZoomed(p, pair.first, x, y + 22, kZoom);
        DrawZoomed(p, pair.second, x + zoomedWidth + kGap, y + 22, kZoom);
    }

    int x = kMargin;
    DrawLabel(p, "Background", x, skinTop);
    DrawZoomed(p, background, x, skinTop + 22, 2);
    x += background.width() * 2 + 2 * kMargin;
    DrawLabel(p, "Assembled", x, skinTop);
    DrawZoomed(p, assembled, x, skinTop + 22, 2);
    x += assembled.width() * 2 + 2 * kMargin;
    DrawLabel(p, "Icons", x, skinTop);
    // Icons stand 16 * 4 + 10 = 74 pixels apart, the same step skinWidth allows for each.
    for (std::size_t i = 0; i < icons.size(); ++i)
        DrawZoomed(p, icons[i], x + static_cast<int>(i) * (16 * kZoom + kGap), skinTop + 22, kZoom);
    p.end();
    return sheet;
}

} // namespace scicalc::art
