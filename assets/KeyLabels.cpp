// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/KeyLabels.h"

#include "assets/PixelFont.h"

#include <algorithm>
#include <string_view>

namespace scicalc::art {

namespace {

// Capitals and digits stand on rows 6 to 12 of the key, centred on the
// face's middle row; descenders reach rows 13 and 14, still on the face.
constexpr int kCapTop = 6;

int CentredLeft(int keyWidth, int labelWidth) {
    return (keyWidth - labelWidth) / 2;
}

// Grows box to hold the pixels of drawn put with its top-left at (x, y).
void Grow(Mask::Box& box, const Mask::Box& drawn, int x, int y) {
    if (drawn.left < 0)
        return;
    const Mask::Box moved{drawn.left + x, drawn.top + y, drawn.right + x, drawn.bottom + y};
    if (box.left < 0) {
        box = moved;
        return;
    }
    box = {std::min(box.left, moved.left), std::min(box.top, moved.top),
           std::max(box.right, moved.right), std::max(box.bottom, moved.bottom)};
}

// Puts drawing onto the label's ink and counts it in the label's extent,
// also where it falls off the key.
void Ink(KeyLabel& label, const Mask& drawing, int x, int y) {
    label.ink.stamp(drawing, x, y);
    Grow(label.extent, drawing.bounds(), x, y);
}

KeyLabel Text(int keyWidth, std::string_view text) {
    KeyLabel label{Mask(keyWidth, kKeyHeight), {}, false, {}};
    const Mask line = BoldFont().render(text);
    Ink(label, line, CentredLeft(label.ink.width(), line.width()), kCapTop);
    return label;
}

// A drawing centred on the face (the operators, pi, the root sign).
KeyLabel Centred(int keyWidth, const Mask& drawing, int top) {
    KeyLabel label{Mask(keyWidth, kKeyHeight), {}, false, {}};
    Ink(label, drawing, CentredLeft(label.ink.width(), drawing.width()), top);
    return label;
}

// x with a raised y or 2: the x sits on the baseline, the power beside its
// top, lifted to the face's first row.
KeyLabel Power(int keyWidth, std::string_view power) {
    KeyLabel label{Mask(keyWidth, kKeyHeight), {}, false, {}};
    const Mask x = BoldFont().render("x");
    const Mask raised = SuperscriptFont().render(power);
    const int width = x.width() + 1 + raised.width();
    const int left = CentredLeft(label.ink.width(), width);
    Ink(label, x, left, kCapTop);
    Ink(label, raised, left + x.width() + 1, kCapTop - 1);
    return label;
}

KeyLabel EqualsSign(int keyWidth) {
    constexpr int kBarLength = 17;
    KeyLabel label{Mask(keyWidth, kKeyHeight), Mask(keyWidth, kKeyHeight), false, {}};
    const int left = CentredLeft(label.ink.width(), kBarLength);
    for (int top : {6, 10}) {
        for (int x = left; x < left + kBarLength; ++x) {
            label.ink.set(x, top);
            label.ink.set(x, top + 1);
            label.light.set(x, top + 2);
        }
    }
    Grow(label.extent, label.ink.bounds(), 0, 0);
    Grow(label.extent, label.light.bounds(), 0, 0);
    return label;
}

// A ring open on its left with the arrowhead at its upper left end,
// pointing left: the value turned back to a whole number.
Mask CircularArrow() {
    return Mask::FromRows({
        "..###..###...",
        ".####..####..",
        "..###....###.",
        "....#.....##.",
        "..........##.",
        "..........##.",
        "...###...###.",
        "....#######..",
        ".....#####...",
    });
}

Mask SquareRoot() {
    return Mask::FromRows({
        "......#########",
        "......##.......",
        ".....##........",
        ".....##........",
        "##..##.........",
        ".##.##.........",
        "..###..........",
        "..##...........",
    });
}

// A drawn face, centred on the key, with the row its top stands on.
KeyLabel Drawn(int keyWidth, Drawing drawing) {
    switch (drawing) {
    case Drawing::PlusSign:
        return Centred(keyWidth,
                       Mask::FromRows({"...##...", "...##...", "...##...", "########", "########",
                                       "...##...", "...##...", "...##..."}),
                       6);
    case Drawing::MinusSign:
        return Centred(keyWidth, Mask::FromRows({"######", "######"}), 9);
    case Drawing::TimesSign:
        return Centred(keyWidth,
                       Mask::FromRows({"##...##", ".##.##.", "..###..", "...#...", "..###..",
                                       ".##.##.", "##...##"}),
                       6);
    case Drawing::DivisionSign:
        return Centred(keyWidth,
                       Mask::FromRows({"...##...", "...##...", "........", "########", "########",
                                       "........", "...##...", "...##..."}),
                       6);
    case Drawing::EqualsSign:
        return EqualsSign(keyWidth);
    case Drawing::DecimalPoint:
        return Centred(keyWidth, Mask::FromRows({"###", "###", "###"}), 10);
    case Drawing::PiSign:
        return Centred(keyWidth,
                       Mask::FromRows({"########", ".##..##.", ".##..##.", ".##..##.", ".##..##.",
                                       ".##...##"}),
                       7);
    case Drawing::RootSign:
        return Centred(keyWidth, SquareRoot(), 6);
    case Drawing::CircularArrow: {
        KeyLabel label = Centred(keyWidth, CircularArrow(), 5);
        label.turnsWithBody = true;
        return label;
    }
    case Drawing::None:
        break;
    }
    return {Mask(keyWidth, kKeyHeight), {}, false, {}};
}

} // namespace

KeyLabel LabelOfKey(const KeySkin& key) {
    switch (key.Face.Kind) {
    case FaceKind::Lettering:
        return Text(key.Width, key.Face.Text);
    case FaceKind::RaisedPower:
        return Power(key.Width, key.Face.Text);
    case FaceKind::Drawn:
        return Drawn(key.Width, key.Face.Picture);
    }
    return Drawn(key.Width, Drawing::None);
}

} // namespace scicalc::art
