#pragma once
// What each key's face shows, as masks the size of the key picture placed
// where the up picture carries them.

#include "assets/Mask.h"

namespace scicalc::art {

inline constexpr int kKeyCount = 38;
inline constexpr int kKeyHeight = 20;
int KeyWidth(int tag); // 70 for the equals key, 30 for every other

struct KeyLabel {
    Mask ink;   // drawn in the style's label colour (up or pressed)
    Mask light; // drawn in the light underline colour, pressed or not
    // Only the rounding key's circular arrow turns with the pressed body;
    // every other label is redrawn upright.
    bool turnsWithBody = false;
};

KeyLabel LabelOfKey(int tag);

} // namespace scicalc::art
