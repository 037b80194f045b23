// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which key wears which of the six colour styles (the colours themselves are
// the palette's), and the blend the drawings shade with.

#include "assets/KeyTable.h"
#include "assets/Palette.h"

namespace scicalc::art {

using palette::KeyStyle;

// Straight blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

// The style of a key's colours, and of the key with this Tag.
constexpr const KeyStyle& StyleOf(KeyColours colours) {
    switch (colours) {
    case KeyColours::BrightBlue:
        return palette::kBrightBlueKeys;
    case KeyColours::Navy:
        return palette::kNavyKeys;
    case KeyColours::Lavender:
        return palette::kLavenderKeys;
    case KeyColours::Orange:
        return palette::kOrangeKeys;
    case KeyColours::Silver:
        return palette::kSilverKeys;
    case KeyColours::SteelBlue:
        return palette::kSteelBlueKeys;
    }
    return palette::kSilverKeys;
}

constexpr const KeyStyle& StyleOfKey(int tag) {
    return StyleOf(SkinOfTag(tag).Colours);
}

} // namespace scicalc::art
