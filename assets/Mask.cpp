// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Mask.h"

#include <algorithm>

namespace scicalc::art {

// Builds masks from text, lays one over another, turns them and measures them. All of it goes
// through at() and set(), whose range checks read anything outside a mask as uncovered and drop
// writes there, so a stamp may hang over an edge.
Mask Mask::FromRows(std::initializer_list<std::string_view> rows) {
    int width = 0;
    // The longest row sets the width; shorter rows leave their right-hand pixels uncovered.
    for (auto row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    Mask mask(width, static_cast<int>(rows.size()));
    int y = 0;
    for (auto row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (row[x] == '#')
                mask.set(x, y);
        ++y;
    }
    return mask;
}

void Mask::stamp(const Mask& other, int x, int y) {
    for (int oy = 0; oy < other.height(); ++oy)
        for (int ox = 0; ox < other.width(); ++ox)
            if (other.at(ox, oy))
                set(x + ox, y + oy);
}

Mask Mask::rotated180() const {
    // Column x goes to width - 1 - x: in a mask 5 wide, 0 lands on 4.
    Mask turned(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y))
                turned.set(width_ - 1 - x, height_ - 1 - y);
    return turned;
}

Mask::Box Mask::bounds() const {
    Box box;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!at(x, y))
                continue;
            // left stays -1 until the first covered pixel, which must set all four sides: std::min
            // against -1 would never move.
            if (box.left < 0) {
                box = {x, y, x, y};
                continue;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

} // namespace scicalc::art
