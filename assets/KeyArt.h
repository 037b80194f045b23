// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the key pictures: a bevelled body with cut corners and the face's
// label, standing out (up) or pressed in (down).

#include <QImage>

namespace scicalc::art {

// Corner stair, counted from each corner's outermost row: 4, 2, 1 and 1
// pixels of pure green. The same at all four corners, so the half turn of
// the pressed picture keeps it.
inline constexpr int kCornerStair[] = {4, 2, 1, 1};

// Up picture of the key with this Tag, RGB888.
QImage DrawKeyUp(int tag);
// Down picture: the up body turned by half a turn, the label upright again
// in the pressed colour, one pixel down and right of its up place.
QImage DrawKeyDown(int tag);

} // namespace scicalc::art
