// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowRegion.h"

#include <algorithm>
#include <cmath>

namespace scicalc {

// Builds the shape from strips one pixel high, each inset equally at both ends; a width or height
// of 0 gives an empty region.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight) {
    const double rx = cornerWidth / 2.0;
    const double ry = cornerHeight / 2.0;
    QRegion region;
    for (int y = 0; y < height; ++y) {
        // Distance of the row's centre into the corner band, top or bottom.
        const double fromEdge = std::min(y, height - 1 - y) + 0.5;
        int inset = 0;
        if (ry > 0 && fromEdge < ry) {
            const double dy = (ry - fromEdge) / ry;
            const double halfChord = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
            // The half turns the edge into pixel centres: with 10 by 10 corners, row 0 has
            // halfChord 2.18, so 2.32 rounds up to 3.
            inset = int(std::ceil(rx - halfChord - 0.5));
        }
        if (width - 2 * inset > 0)
            region += QRect(inset, y, width - 2 * inset, 1);
    }
    return region;
}

} // namespace scicalc
