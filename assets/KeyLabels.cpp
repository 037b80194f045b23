#include "assets/KeyLabels.h"

#include "assets/PixelFont.h"

#include <string>
#include <string_view>

namespace scicalc::art {

int KeyWidth(int tag) {
    return tag == 14 ? 70 : 30;
}

namespace {

// Capitals and digits stand on rows 6 to 12 of the key, centred on the
// face's middle row; descenders reach rows 13 and 14, still on the face.
constexpr int kCapTop = 6;

int CentredLeft(int keyWidth, int labelWidth) {
    return (keyWidth - labelWidth) / 2;
}

KeyLabel Text(int tag, std::string_view text) {
    KeyLabel label{Mask(KeyWidth(tag), kKeyHeight), {}, false};
    const Mask line = BoldFont().render(text);
    label.ink.stamp(line, CentredLeft(label.ink.width(), line.width()), kCapTop);
    return label;
}

// A drawing centred on the face (the operators, pi, the root sign).
KeyLabel Centred(int tag, const Mask& drawing, int top) {
    KeyLabel label{Mask(KeyWidth(tag), kKeyHeight), {}, false};
    label.ink.stamp(drawing, CentredLeft(label.ink.width(), drawing.width()), top);
    return label;
}

// x with a raised y or 2: the x sits on the baseline, the power beside its
// top, lifted to the face's first row.
KeyLabel Power(int tag, std::string_view power) {
    KeyLabel label{Mask(KeyWidth(tag), kKeyHeight), {}, false};
    const Mask x = BoldFont().render("x");
    const Mask raised = SuperscriptFont().render(power);
    const int width = x.width() + 1 + raised.width();
    const int left = CentredLeft(label.ink.width(), width);
    label.ink.stamp(x, left, kCapTop);
    label.ink.stamp(raised, left + x.width() + 1, kCapTop - 1);
    return label;
}

KeyLabel EqualsSign() {
    constexpr int kBarLength = 17;
    KeyLabel label{Mask(KeyWidth(14), kKeyHeight), Mask(KeyWidth(14), kKeyHeight), false};
    const int left = CentredLeft(label.ink.width(), kBarLength);
    for (int top : {6, 10}) {
        for (int x = left; x < left + kBarLength; ++x) {
            label.ink.set(x, top);
            label.ink.set(x, top + 1);
            label.light.set(x, top + 2);
        }
    }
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

} // namespace

KeyLabel LabelOfKey(int tag) {
    switch (tag) {
    case 10:
        return Centred(tag,
                       Mask::FromRows({"...##...", "...##...", "...##...", "########", "########",
                                       "...##...", "...##...", "...##..."}),
                       6);
    case 11:
        return Centred(tag, Mask::FromRows({"######", "######"}), 9);
    case 12:
        return Centred(tag,
                       Mask::FromRows({"##...##", ".##.##.", "..###..", "...#...", "..###..",
                                       ".##.##.", "##...##"}),
                       6);
    case 13:
        return Centred(tag,
                       Mask::FromRows({"...##...", "...##...", "........", "########", "########",
                                       "........", "...##...", "...##..."}),
                       6);
    case 14:
        return EqualsSign();
    case 15:
        return Centred(tag, Mask::FromRows({"###", "###", "###"}), 10);
    case 16:
        return Centred(tag,
                       Mask::FromRows({"########", ".##..##.", ".##..##.", ".##..##.", ".##..##.",
                                       ".##...##"}),
                       7);
    case 17:
        return Text(tag, "inv");
    case 18:
        return Power(tag, "y");
    case 19:
        return Text(tag, "Exp");
    case 20:
        return Text(tag, "Sin");
    case 21:
        return Text(tag, "Cos");
    case 22:
        return Text(tag, "Tan");
    case 23:
        return Text(tag, "1/x");
    case 24:
        return Centred(tag, SquareRoot(), 6);
    case 25:
        return Power(tag, "2");
    case 26:
        return Text(tag, "Log");
    case 27:
        return Text(tag, "Ln");
    case 28:
        return Text(tag, "+/-");
    case 29:
        return Text(tag, "MC");
    case 30:
        return Text(tag, "MR");
    case 31:
        return Text(tag, "M+");
    case 32:
        return Text(tag, "C");
    case 33:
        return Text(tag, "AC");
    case 34:
        return Text(tag, "Rnd#");
    case 35:
        return Text(tag, "n!");
    case 36:
        return Text(tag, "int");
    case 37: {
        KeyLabel label = Centred(tag, CircularArrow(), 5);
        label.turnsWithBody = true;
        return label;
    }
    default: // the digits 0 to 9
        return Text(tag, std::string(1, static_cast<char>('0' + tag)));
    }
}

} // namespace scicalc::art
