// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each key's face shows, as masks the size of the key picture placed
// where the up picture carries them.

#include "assets/KeyTable.h"
#include "assets/Mask.h"

namespace scicalc::art {

struct KeyLabel {
    Mask ink;   // drawn in the style's label colour (up or pressed)
    Mask light; // drawn in the light underline colour, pressed or not
    // Only the rounding key's circular arrow turns with the pressed body;
    // every other label is redrawn upright.
    bool turnsWithBody = false;
    // Every pixel the label was drawn with, ink and light, where the up
    // picture carries it: the masks above are cut to the key, this is not.
    Mask::Box extent;
};

KeyLabel LabelOfKey(const KeySkin& key);

} // namespace scicalc::art
