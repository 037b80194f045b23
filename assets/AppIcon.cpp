// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AppIcon.h"

#include "assets/KeyArt.h"
#include "assets/KeyStyles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace scicalc::art {

namespace {

struct Box {
    int x, y, w, h;
};

// How a size draws its keys: from flat two-pixel squares up to the real
// key pictures at one to one.
enum class KeyDetail { Flat, Shaded, Bevel1, Bevel2, RealPictures };

// One key of a miniature keypad: its Tag (which gives its style), its cell
// and how many columns it spans.
struct Cell {
    int tag, col, row, span = 1;
};

struct Layout {
    int size;
    Box body;
    int radius;
    int rim;
    Box display;
    std::string_view digits; // what the display shows, right-aligned
    int digitScale;          // whole-pixel scale of the 3 x 5 display digits
    int keysX, keysY;        // top-left of the keypad
    int keyW, keyH, gapX, gapY;
    KeyDetail detail;
    std::vector<Cell> keys;
};

// The real panel's keypad, as the main window lays it out: five columns,
// eight rows, the equals key spanning the last two columns of the bottom row.
std::vector<Cell> PanelKeys() {
    std::vector<int> lefts, tops;
    for (const KeySkin& key : kKeys) {
        lefts.push_back(key.Left);
        tops.push_back(key.Top);
    }
    auto indexOf = [](std::vector<int>& places, int place) {
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return static_cast<int>(std::lower_bound(places.begin(), places.end(), place) -
                                places.begin());
    };
    std::vector<Cell> cells;
    for (const KeySkin& key : kKeys)
        cells.push_back({TagNumber(key.Tag), indexOf(lefts, key.Left), indexOf(tops, key.Top),
                         key.Width == kEqualsWidth ? 2 : 1});
    return cells;
}

// Smaller keypads keep the panel's colour blocks: an orange inverse key and
// silver functions on top, blue digits, navy operators down the right and
// the lavender equals key at the bottom.
std::vector<Cell> Keys3x3() {
    return {{17, 0, 0}, {20, 1, 0}, {32, 2, 0}, //
            {7, 0, 1},  {8, 1, 1},  {12, 2, 1}, //
            {1, 0, 2},  {2, 1, 2},  {14, 2, 2}};
}

std::vector<Cell> Keys4x4() {
    return {{17, 0, 0}, {20, 1, 0}, {21, 2, 0},   {33, 3, 0}, //
            {7, 0, 1},  {8, 1, 1},  {9, 2, 1},    {12, 3, 1}, //
            {4, 0, 2},  {5, 1, 2},  {6, 2, 2},    {13, 3, 2}, //
            {1, 0, 3},  {2, 1, 3},  {14, 2, 3, 2}};
}

std::vector<Cell> Keys4x5() {
    return {{17, 0, 0}, {20, 1, 0}, {21, 2, 0},   {33, 3, 0}, //
            {7, 0, 1},  {8, 1, 1},  {9, 2, 1},    {12, 3, 1}, //
            {4, 0, 2},  {5, 1, 2},  {6, 2, 2},    {13, 3, 2}, //
            {1, 0, 3},  {2, 1, 3},  {3, 2, 3},    {10, 3, 3}, //
            {0, 0, 4},  {15, 1, 4}, {14, 2, 4, 2}};
}

// Every size's geometry, placed by hand on its own grid.
std::vector<Layout> Layouts() {
    return {
        {16,
         {1, 0, 14, 16},
         2,
         1,
         {3, 2, 10, 4},
         "",
         0,
         3,
         7,
         2,
         2,
         2,
         1,
         KeyDetail::Flat,
         Keys3x3()},
        {32,
         {3, 0, 26, 32},
         3,
         1,
         {5, 3, 22, 7},
         "3,14",
         1,
         5,
         12,
         4,
         3,
         2,
         2,
         KeyDetail::Shaded,
         Keys4x4()},
        {48,
         {5, 1, 38, 46},
         4,
         1,
         {9, 5, 30, 9},
         "3,14",
         1,
         9,
         16,
         6,
         4,
         2,
         2,
         KeyDetail::Bevel1,
         Keys4x5()},
        {64,
         {6, 1, 52, 62},
         5,
         2,
         {11, 6, 42, 12},
         "3,14",
         2,
         11,
         21,
         9,
         6,
         2,
         2,
         KeyDetail::Bevel1,
         Keys4x5()},
        {128,
         {12, 2, 104, 124},
         7,
         2,
         {17, 9, 95, 13},
         "3,14159",
         2,
         17,
         27,
         15,
         10,
         5,
         2,
         KeyDetail::Bevel2,
         PanelKeys()},
        {256,
         {24, 4, 208, 248},
         12,
         3,
         {33, 16, 190, 26},
         "3,14159265",
         3,
         33,
         52,
         30,
         20,
         10,
         5,
         KeyDetail::RealPictures,
         PanelKeys()},
    };
}

class Canvas {
public:
    explicit Canvas(int size) : image_(size, size, QImage::Format_ARGB32) {
        image_.fill(Qt::transparent);
    }

    void Put(int x, int y, Rgb c, int alpha = 255) {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height() || alpha <= 0)
            return;
        image_.setPixel(x, y, qRgba(c.r, c.g, c.b, std::min(alpha, 255)));
    }

    void Fill(Box b, Rgb c) {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                Put(x, y, c);
    }

    QImage Take() { return std::move(image_); }

private:
    QImage image_;
};

// Signed distance from a pixel's centre to the outline of a rounded box:
// negative inside.
double RoundedDistance(const Box& b, double radius, double px, double py) {
    const double hw = b.w / 2.0, hh = b.h / 2.0;
    const double qx = std::abs(px - (b.x + hw)) - (hw - radius);
    const double qy = std::abs(py - (b.y + hh)) - (hh - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The body: a rounded panel, darker towards the bottom, with a dark rim and
// a light line just inside its top edge. Only the outline is blended with
// the transparent surround; everything inside is whole colour.
void DrawBody(Canvas& canvas, const Layout& l) {
    for (int y = l.body.y; y < l.body.y + l.body.h; ++y)
        for (int x = l.body.x; x < l.body.x + l.body.w; ++x) {
            const double d = RoundedDistance(l.body, l.radius, x + 0.5, y + 0.5);
            const int alpha = static_cast<int>(std::lround(std::clamp(0.5 - d, 0.0, 1.0) * 255));
            if (alpha == 0)
                continue;
            const double depth = double(y - l.body.y) / (l.body.h - 1);
            Rgb colour = Mix(palette::kPanelBodyTop, palette::kPanelBodyBottom, depth);
            if (d > -l.rim)
                colour = palette::kPanelRim;
            else if (d > -l.rim - 1 && y < l.body.y + l.body.h / 2 && l.size >= 32)
                colour = Mix(palette::kPanelBevelLight, colour, depth * 2);
            canvas.Put(x, y, colour, alpha);
        }
}

// Display digits three pixels wide and five high, as on a pocket
// calculator's liquid-crystal display.
const std::array<const char*, 5>& DigitRows(char c) {
    static const std::array<std::array<const char*, 5>, 10> digits{{
        {"###", "#.#", "#.#", "#.#", "###"},
        {".#.", "##.", ".#.", ".#.", "###"},
        {"###", "..#", "###", "#..", "###"},
        {"###", "..#", ".##", "..#", "###"},
        {"#.#", "#.#", "###", "..#", "..#"},
        {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"},
        {"###", "..#", ".#.", ".#.", ".#."},
        {"###", "#.#", "###", "#.#", "###"},
        {"###", "#.#", "###", "..#", "###"},
    }};
    static const std::array<const char*, 5> comma{".", ".", ".", "#", "#"};
    return c == ',' ? comma : digits[c - '0'];
}

int GlyphWidth(char c) {
    return c == ',' ? 1 : 3;
}

void DrawDisplay(Canvas& canvas, const Layout& l) {
    canvas.Fill(l.display, palette::kIconDisplayFrame);
    canvas.Fill({l.display.x + 1, l.display.y + 1, l.display.w - 2, l.display.h - 2},
                palette::kDisplayGlass);
    if (l.size == 16) {
        // Too small for digits: a lit segment at the right says "display".
        canvas.Fill({l.display.x + l.display.w - 3, l.display.y + 1, 2, 2}, palette::kDisplayInk);
        return;
    }
    const int s = l.digitScale;
    int width = -s;
    for (char c : l.digits)
        width += (GlyphWidth(c) + 1) * s;
    int x = l.display.x + l.display.w - 1 - s - width;
    const int y = l.display.y + (l.display.h - 5 * s) / 2;
    for (char c : l.digits) {
        const auto& rows = DigitRows(c);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < GlyphWidth(c); ++col)
                if (rows[r][col] == '#')
                    canvas.Fill({x + col * s, y + r * s, s, s}, palette::kDisplayInk);
        x += (GlyphWidth(c) + 1) * s;
    }
}

void DrawDrawnKey(Canvas& canvas, const Layout& l, const Cell& cell, Box k) {
    const KeyStyle& style = StyleOfKey(cell.tag);
    for (int y = 0; y < k.h; ++y)
        for (int x = 0; x < k.w; ++x) {
            const int fromLeft = x, fromTop = y, fromRight = k.w - 1 - x, fromBottom = k.h - 1 - y;
            const bool corner =
                std::min(fromLeft, fromRight) == 0 && std::min(fromTop, fromBottom) == 0;
            Rgb colour = style.face;
            switch (l.detail) {
            case KeyDetail::Flat:
                break;
            case KeyDetail::Shaded:
                if (fromBottom == 0)
                    colour = style.outerEdge;
                break;
            case KeyDetail::Bevel1:
                if (corner)
                    continue;
                if (fromBottom == 0 || fromRight == 0)
                    colour = style.outerEdge;
                else if (fromTop == 0 || fromLeft == 0)
                    colour = style.brightLine;
                break;
            case KeyDetail::Bevel2: {
                if (corner)
                    continue;
                const int lit = std::min(fromTop, fromLeft);
                const int shade = std::min(fromBottom, fromRight);
                if (shade == 0)
                    colour = style.outerEdge;
                else if (lit == 0)
                    colour = Mix(style.face, style.brightLine, 0.55);
                else if (shade == 1)
                    colour = Mix(style.face, style.outerEdge, 0.55);
                else if (lit == 1)
                    colour = (style.spot && x == 1 && y == 1) ? *style.spot : style.brightLine;
                break;
            }
            case KeyDetail::RealPictures:
                break;
            }
            canvas.Put(k.x + x, k.y + y, colour);
        }
}

// At full size the keys are the skin's own key pictures, pixel for pixel,
// with their pure-green corners left out so the panel shows through.
void DrawRealKey(Canvas& canvas, const Cell& cell, Box k) {
    const QImage picture = DrawKey(cell.tag, KeyPictureState::AtRest);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const Rgb c{qRed(p), qGreen(p), qBlue(p)};
            if (!(c == palette::kTransparent))
                canvas.Put(k.x + x, k.y + y, c);
        }
}

void DrawKeys(Canvas& canvas, const Layout& l) {
    for (const Cell& cell : l.keys) {
        const Box k{l.keysX + cell.col * (l.keyW + l.gapX), l.keysY + cell.row * (l.keyH + l.gapY),
                    cell.span * l.keyW + (cell.span - 1) * l.gapX, l.keyH};
        if (l.detail == KeyDetail::RealPictures)
            DrawRealKey(canvas, cell, k);
        else
            DrawDrawnKey(canvas, l, cell, k);
    }
}

} // namespace

QImage DrawAppIcon(int size) {
    for (const Layout& l : Layouts()) {
        if (l.size != size)
            continue;
        Canvas canvas(size);
        DrawBody(canvas, l);
        DrawDisplay(canvas, l);
        DrawKeys(canvas, l);
        return canvas.Take();
    }
    return {};
}

} // namespace scicalc::art
