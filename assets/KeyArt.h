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

// The same key drawn anew for a surface of device pixels, device.width()
// by device.height() for the key's width by its height: every ring of the
// bevel, the corner stair and each pixel of the label has whole device
// pixels, as even as the size allows and the same on opposite sides, in
// the colours of the pictures above and no other. The window shows the
// pictures above at a whole device pixel ratio, this at a fractional one.
QImage DrawKeyForDevice(int tag, bool down, QSize device);

} // namespace scicalc::art
