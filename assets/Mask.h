// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-bit drawing surface: which pixels a label or a letter covers. The
// pictures are composed from masks so that every label pixel has exactly one
// colour, never a blend that could stray into another colour's territory.

#include <cstdint>
#include <string_view>
#include <vector>

namespace scicalc::art {

class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : width_(width), height_(height), bits_(width * height, 0) {}

    // A mask drawn as text: one string per row, '#' for a covered pixel.
    static Mask FromRows(std::initializer_list<std::string_view> rows);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[y * width_ + x] != 0;
    }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            bits_[y * width_ + x] = 1;
    }

    // Covers every pixel that other covers, with other's top-left at (x, y).
    void stamp(const Mask& other, int x, int y);

    // The same coverage turned by half a turn within this mask's rectangle.
    Mask rotated180() const;

    // Smallest rectangle holding every covered pixel; all -1 when empty.
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    Box bounds() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

} // namespace scicalc::art
