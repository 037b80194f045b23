// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ContactSheet.h"

#include "assets/KeyPictures.h"
#include "assets/Lettering.h"
#include "assets/PixelFont.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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
    // Every key's pictures side by side, in the order of its states.
    std::map<int, std::array<QImage, kKeyPictureStateCount>> byKey;
    for (const NamedPicture& picture : keys) {
        const std::optional<KeyPicture> key = KeyPictureOf(picture.number);
        if (!key) {
            std::fprintf(stderr, "picture %d is no key's\n", picture.number);
            std::exit(1);
        }
        byKey[key->tag][static_cast<std::size_t>(key->state)] = picture.image;
    }

    constexpr int kColumns = 4;
    auto cellWidthFor = [](int keyWidth) {
        return kKeyPictureStateCount * keyWidth * kZoom + (kKeyPictureStateCount - 1) * kGap +
               2 * kMargin;
    };
    const int cellWidth = cellWidthFor(30);
    const int cellHeight = 20 * kZoom + 24 + kMargin;
    const int wideWidth = cellWidthFor(70);
    const int skinWidth = (background.width() + assembled.width()) * 2 + 4 * kMargin +
                          static_cast<int>(icons.size()) * (16 * kZoom + kGap);
    const int sheetWidth = std::max({kColumns * cellWidth, wideWidth, skinWidth}) + kMargin;

    const int keyRows = (static_cast<int>(byKey.size()) + kColumns - 1) / kColumns;
    const int skinTop = kMargin + (keyRows + 1) * cellHeight;
    const int sheetHeight = skinTop + background.height() * 2 + 24 + 2 * kMargin;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB888);
    sheet.fill(kSheet);
    QPainter p(&sheet);

    int column = 0, row = 0;
    for (const auto& [tag, pictures] : byKey) {
        const bool wide = pictures.front().width() > 30;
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
        const int step = pictures.front().width() * kZoom + kGap;
        for (int i = 0; i < kKeyPictureStateCount; ++i) {
            const int left = x + i * step;
            DrawLabel(p, std::to_string(KeyPictureNumber(tag, kKeyPictureStates[i])), left, y);
            DrawZoomed(p, pictures[i], left, y + 22, kZoom);
        }
    }

    int x = kMargin;
    DrawLabel(p, "Background", x, skinTop);
    DrawZoomed(p, background, x, skinTop + 22, 2);
    x += background.width() * 2 + 2 * kMargin;
    DrawLabel(p, "Assembled", x, skinTop);
    DrawZoomed(p, assembled, x, skinTop + 22, 2);
    x += assembled.width() * 2 + 2 * kMargin;
    DrawLabel(p, "Icons", x, skinTop);
    for (std::size_t i = 0; i < icons.size(); ++i)
        DrawZoomed(p, icons[i], x + static_cast<int>(i) * (16 * kZoom + kGap), skinTop + 22, kZoom);
    p.end();
    return sheet;
}

} // namespace scicalc::art
