// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six colour styles of the keys and which key wears which.

#include "assets/KeyTable.h"

#include <optional>

namespace scicalc::art {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Straight blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

inline constexpr Rgb kPureGreen{0, 255, 0}; // the keys' transparent colour

struct KeyStyle {
    const char* name;
    Rgb face;
    Rgb brightLine;          // up: along the top and left bevel
    std::optional<Rgb> spot; // up: where the two bright lines meet
    Rgb outerEdge;           // up: the deep edge along bottom and right
    Rgb labelUp;
    Rgb labelDown;
};

const KeyStyle& BrightBlueStyle();
const KeyStyle& NavyStyle();
const KeyStyle& LavenderStyle();
const KeyStyle& OrangeStyle();
const KeyStyle& SilverStyle();
const KeyStyle& SteelBlueStyle();

// The style of a key's colours, and of the key with this Tag (0 to 37).
const KeyStyle& StyleOf(KeyColours colours);
const KeyStyle& StyleOfKey(int tag);

// Lavender's label is two black bars, each underlined by a light line in
// the bright-line colour; the light lines keep their colour when pressed.
inline constexpr Rgb kEqualsUnderline{176, 176, 224};

} // namespace scicalc::art
