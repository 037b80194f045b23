// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the key pictures: a bevelled body with cut corners and the face's
// label, standing out (at rest) or pressed in (held).

#include "assets/KeyPictures.h"
#include "assets/TextFit.h"

#include <QImage>
#include <vector>

namespace scicalc::art {

// Corner stair, counted from each corner's outermost row: 4, 2, 1 and 1
// pixels of pure green. The same at all four corners, so the half turn of
// the pressed picture keeps it.
inline constexpr int kCornerStair[] = {4, 2, 1, 1};

// The picture of the key with this Tag in this state, RGB888. Held, it is
// the body at rest turned by half a turn, the label upright again in the
// pressed colour, one pixel down and right of its place at rest.
QImage DrawKey(int tag, KeyPictureState state);

// The same key drawn anew for a surface of device pixels, device.width()
// by device.height() for the key's width by its height: every ring of the
// bevel, the corner stair and each pixel of the label has whole device
// pixels, as even as the size allows and the same on opposite sides, in
// the colours of the pictures above and no other. The window shows the
// pictures above at a whole device pixel ratio, this at a fractional one.
QImage DrawKeyForDevice(int tag, KeyPictureState state, QSize device);

// Every key's label in every state, with the place it has on the key.
std::vector<PlacedText> KeyFaceTexts();

} // namespace scicalc::art
