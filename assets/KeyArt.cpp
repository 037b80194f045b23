// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/KeyArt.h"

#include "assets/KeyLabels.h"
#include "assets/KeyStyles.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace scicalc::art {

namespace {

constexpr int kBevel = 5; // the bevel's width on every side
// Round each corner the bevel's rings follow a circle of this radius, the
// circle that the corner stair cuts out.
constexpr double kCornerRadius = 5.0;
constexpr int kBrightRing = 2; // the bright line lies two pixels in
// Pressed in, an upright label sinks this many pixels down and to the right.
constexpr int kHeldLabelShift = 1;

bool IsCutCorner(int x, int y, int width, int height) {
    const int fromTop = std::min(y, height - 1 - y);
    const int fromSide = std::min(x, width - 1 - x);
    return fromTop < static_cast<int>(std::size(kCornerStair)) && fromSide < kCornerStair[fromTop];
}

// How far in from the rounded outline a pixel lies (0 on the outermost
// ring), and whether the outline there faces the light (up or left).
struct BevelPlace {
    int ring;
    bool lit;
};

BevelPlace PlaceOf(int x, int y, int width, int height) {
    const double px = x + 0.5, py = y + 0.5;
    const double cx = std::clamp(px, kCornerRadius, width - kCornerRadius);
    const double cy = std::clamp(py, kCornerRadius, height - kCornerRadius);
    const bool inCorner = cx != px && cy != py;
    if (inCorner) {
        const double nx = px - cx, ny = py - cy; // outward normal
        const int ring = static_cast<int>(std::floor(kCornerRadius - std::hypot(nx, ny)));
        return {std::max(ring, 0), nx + ny < 0};
    }
    const int fromLeft = x, fromTop = y;
    const int fromRight = width - 1 - x, fromBottom = height - 1 - y;
    const int nearest = std::min({fromLeft, fromTop, fromRight, fromBottom});
    const bool lit = nearest == fromLeft || nearest == fromTop;
    const bool shaded = nearest == fromRight || nearest == fromBottom;
    return {nearest, lit && !shaded};
}

// The top-left meeting point of the two bright lines, where the styles
// with a spot carry it. The spot itself, with a softer halo either side.
bool IsSpot(int x, int y) {
    return x == 3 && y == 3;
}
bool IsSpotHalo(int x, int y) {
    return (x == 2 && y == 3) || (x == 3 && y == 2);
}

// How far each ring of the lit bevel has gone from the face towards the
// bright line; the bright line itself is the full colour.
Rgb LitBevel(const KeyStyle& s, int ring) {
    static constexpr double kLight[kBevel] = {0.45, 0.72, 1.0, 0.5, 0.22};
    static_assert(kLight[kBrightRing] == 1.0);
    return ring == kBrightRing ? s.brightLine : Mix(s.face, s.brightLine, kLight[ring]);
}

Rgb ShadedBevel(const KeyStyle& s, int ring) {
    static constexpr double kDepth[kBevel] = {1.0, 0.74, 0.52, 0.32, 0.13};
    return ring == 0 ? s.outerEdge : Mix(s.face, s.outerEdge, kDepth[ring]);
}

void Put(QImage& image, int x, int y, Rgb c) {
    uchar* p = image.scanLine(y) + 3 * x;
    p[0] = static_cast<uchar>(c.r);
    p[1] = static_cast<uchar>(c.g);
    p[2] = static_cast<uchar>(c.b);
}

QImage DrawBody(const KeySkin& key) {
    const KeyStyle& style = StyleOf(key.Colours);
    const int width = key.Width, height = kKeyHeight;
    QImage body(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (IsCutCorner(x, y, width, height)) {
                Put(body, x, y, palette::kTransparent);
                continue;
            }
            const BevelPlace place = PlaceOf(x, y, width, height);
            Rgb colour = style.face;
            if (place.ring < kBevel)
                colour = place.lit ? LitBevel(style, place.ring) : ShadedBevel(style, place.ring);
            if (style.spot && IsSpot(x, y))
                colour = *style.spot;
            else if (style.spot && IsSpotHalo(x, y))
                colour = Mix(style.brightLine, *style.spot, 0.5);
            Put(body, x, y, colour);
        }
    return body;
}

void Paint(QImage& image, const Mask& mask, int dx, int dy, Rgb colour) {
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.at(x, y))
                Put(image, x + dx, y + dy, colour);
}

// Where the picture's rows or columns fall on a surface of device pixels:
// picture pixel i covers the device pixels from Edge(i) to Edge(i + 1).
struct DeviceAxis {
    int picture; // the picture's pixels along the axis
    int device;  // the surface's device pixels along it

    int Edge(int i) const {
        return static_cast<int>(std::floor(double(i) * device / picture + 0.5));
    }
    // The picture pixel, counted from the nearer end, that device pixel d
    // (also counted from that end) belongs to. Measuring from each end
    // keeps both ends alike, as they are in the picture.
    int FromEnd(int d) const {
        int i = 0;
        while (Edge(i + 1) <= d)
            ++i;
        return i;
    }
    // Counted from the nearer end: the picture pixel and, in picture
    // pixels, how far the device pixel's centre lies from that end.
    int Nearer(int d) const { return FromEnd(std::min(d, device - 1 - d)); }
    double Depth(int d) const {
        return (std::min(d, device - 1 - d) + 0.5) * picture / double(device);
    }
    bool FirstHalf(int d) const { return 2 * d < device; }
};

QImage DrawBodyForDevice(const KeySkin& key, DeviceAxis across, DeviceAxis down) {
    const KeyStyle& style = StyleOf(key.Colours);
    QImage body(across.device, down.device, QImage::Format_RGB888);
    for (int y = 0; y < down.device; ++y)
        for (int x = 0; x < across.device; ++x) {
            const int side = across.Nearer(x), row = down.Nearer(y);
            const bool left = across.FirstHalf(x), top = down.FirstHalf(y);
            if (row < static_cast<int>(std::size(kCornerStair)) && side < kCornerStair[row]) {
                Put(body, x, y, palette::kTransparent);
                continue;
            }
            Rgb colour = style.face;
            if (side < kBevel && row < kBevel) {
                // The corner: the rings follow the circle drawn at this size.
                const double nx = across.Depth(x) - kCornerRadius;
                const double ny = down.Depth(y) - kCornerRadius;
                const int ring =
                    std::max(static_cast<int>(std::floor(kCornerRadius - std::hypot(nx, ny))), 0);
                // Outward normal, signed as in the picture: up and left negative.
                const double sx = left ? nx : -nx, sy = top ? ny : -ny;
                const bool lit = sx + sy < 0;
                if (ring < kBevel)
                    colour = lit ? LitBevel(style, ring) : ShadedBevel(style, ring);
            } else if (side < kBevel || row < kBevel) {
                const bool alongSide = side < row;
                const int ring = std::min(side, row);
                const bool lit = alongSide ? left : top;
                colour = lit ? LitBevel(style, ring) : ShadedBevel(style, ring);
            }
            if (style.spot && left && top && IsSpot(side, row))
                colour = *style.spot;
            else if (style.spot && left && top && IsSpotHalo(side, row))
                colour = Mix(style.brightLine, *style.spot, 0.5);
            Put(body, x, y, colour);
        }
    return body;
}

// The mask's pixels as whole blocks of device pixels, shifted by (dx, dy)
// picture pixels; turned by half a turn within the surface if asked.
void PaintForDevice(QImage& image, const Mask& mask, int dx, int dy, DeviceAxis across,
                    DeviceAxis down, Rgb colour, bool turned = false) {
    for (int my = 0; my < mask.height(); ++my)
        for (int mx = 0; mx < mask.width(); ++mx) {
            if (!mask.at(mx, my))
                continue;
            for (int y = down.Edge(my + dy); y < down.Edge(my + dy + 1); ++y)
                for (int x = across.Edge(mx + dx); x < across.Edge(mx + dx + 1); ++x)
                    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
                        Put(image, turned ? image.width() - 1 - x : x,
                            turned ? image.height() - 1 - y : y, colour);
        }
}

QImage DrawHeldForDevice(const KeySkin& key, QSize device) {
    const KeyStyle& style = StyleOf(key.Colours);
    const KeyLabel label = LabelOfKey(key);
    const DeviceAxis across{key.Width, std::max(device.width(), 1)};
    const DeviceAxis down{kKeyHeight, std::max(device.height(), 1)};
    QImage picture = DrawBodyForDevice(key, across, down).mirrored(true, true);
    if (label.turnsWithBody) {
        PaintForDevice(picture, label.ink, 0, 0, across, down, style.labelDown, true);
        return picture;
    }
    if (!label.light.empty())
        PaintForDevice(picture, label.light, kHeldLabelShift, kHeldLabelShift, across, down,
                       palette::kEqualsUnderline);
    PaintForDevice(picture, label.ink, kHeldLabelShift, kHeldLabelShift, across, down,
                   style.labelDown);
    return picture;
}

QImage DrawAtRestForDevice(const KeySkin& key, QSize device) {
    const KeyStyle& style = StyleOf(key.Colours);
    const KeyLabel label = LabelOfKey(key);
    const DeviceAxis across{key.Width, std::max(device.width(), 1)};
    const DeviceAxis down{kKeyHeight, std::max(device.height(), 1)};
    QImage body = DrawBodyForDevice(key, across, down);
    if (!label.light.empty())
        PaintForDevice(body, label.light, 0, 0, across, down, palette::kEqualsUnderline);
    PaintForDevice(body, label.ink, 0, 0, across, down, style.labelUp);
    return body;
}

QImage DrawAtRest(const KeySkin& key) {
    const KeyStyle& style = StyleOf(key.Colours);
    const KeyLabel label = LabelOfKey(key);
    QImage picture = DrawBody(key);
    if (!label.light.empty())
        Paint(picture, label.light, 0, 0, palette::kEqualsUnderline);
    Paint(picture, label.ink, 0, 0, style.labelUp);
    return picture;
}

QImage DrawHeld(const KeySkin& key) {
    const KeyStyle& style = StyleOf(key.Colours);
    const KeyLabel label = LabelOfKey(key);
    QImage picture = DrawBody(key).mirrored(true, true);
    if (label.turnsWithBody) {
        Paint(picture, label.ink.rotated180(), 0, 0, style.labelDown);
        return picture;
    }
    if (!label.light.empty())
        Paint(picture, label.light, kHeldLabelShift, kHeldLabelShift, palette::kEqualsUnderline);
    Paint(picture, label.ink, kHeldLabelShift, kHeldLabelShift, style.labelDown);
    return picture;
}

// Where a label's pixels lie in the key's picture in this state.
Mask::Box LabelExtentIn(const KeyLabel& label, const KeySkin& key, KeyPictureState state) {
    const Mask::Box rest = label.extent;
    switch (state) {
    case KeyPictureState::AtRest:
        return rest;
    case KeyPictureState::Held:
        if (label.turnsWithBody)
            return {key.Width - 1 - rest.right, kKeyHeight - 1 - rest.bottom,
                    key.Width - 1 - rest.left, kKeyHeight - 1 - rest.top};
        return {rest.left + kHeldLabelShift, rest.top + kHeldLabelShift,
                rest.right + kHeldLabelShift, rest.bottom + kHeldLabelShift};
    }
    return rest;
}

const char* StateName(KeyPictureState state) {
    switch (state) {
    case KeyPictureState::AtRest:
        return "at rest";
    case KeyPictureState::Held:
        return "held";
    }
    return "";
}

} // namespace

std::vector<PlacedText> KeyFaceTexts() {
    // A label keeps inside the bright line on every side: the rings outside
    // it are the key's edge, and the cut corners lie there.
    constexpr int kInset = kBrightRing + 1;
    std::vector<PlacedText> placed;
    for (const KeySkin& key : kKeys) {
        const KeyLabel label = LabelOfKey(key);
        if (label.extent.left < 0)
            continue;
        const std::string face = key.Face.Text.empty()
                                     ? std::string("drawn face")
                                     : "face \"" + std::string(key.Face.Text) + "\"";
        for (KeyPictureState state : kKeyPictureStates) {
            const Mask::Box box = LabelExtentIn(label, key, state);
            placed.push_back(
                {"the " + face + " of key " + std::string(key.Name) + ", " + StateName(state),
                 {box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1},
                 {kInset, kInset, key.Width - 2 * kInset, kKeyHeight - 2 * kInset}});
        }
    }
    return placed;
}

QImage DrawKey(int tag, KeyPictureState state) {
    const KeySkin& key = SkinOfTag(tag);
    switch (state) {
    case KeyPictureState::AtRest:
        return DrawAtRest(key);
    case KeyPictureState::Held:
        return DrawHeld(key);
    }
    return {};
}

QImage DrawKeyForDevice(int tag, KeyPictureState state, QSize device) {
    const KeySkin& key = SkinOfTag(tag);
    switch (state) {
    case KeyPictureState::AtRest:
        return DrawAtRestForDevice(key, device);
    case KeyPictureState::Held:
        return DrawHeldForDevice(key, device);
    }
    return {};
}

} // namespace scicalc::art
