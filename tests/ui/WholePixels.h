// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a picture was drawn at a whole device pixel ratio without
// smoothing: every picture pixel a block of exactly its own colour.

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>

namespace scicalc::test {

// shown: the window in device pixels. picture is drawn at place (logical
// pixels); where it is transparent (the colour of its bottom-left pixel),
// background shows through.
inline ::testing::AssertionResult DrawnInWholeBlocks(const QImage& shown, const QImage& picture,
                                                     QPoint place, const QImage& background,
                                                     int ratio) {
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint at = place + QPoint(x, y);
            QRgb want = picture.pixel(x, y);
            if (want == transparent)
                want = background.pixel(at);
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx) {
                    const QRgb got = shown.pixel(at.x() * ratio + dx, at.y() * ratio + dy);
                    if ((got & 0xffffff) != (want & 0xffffff))
                        return ::testing::AssertionFailure()
                               << "pixel (" << x << ", " << y << ") at device offset (" << dx
                               << ", " << dy << "): " << std::hex << (got & 0xffffff)
                               << " instead of " << (want & 0xffffff);
                }
        }
    return ::testing::AssertionSuccess();
}

} // namespace scicalc::test
