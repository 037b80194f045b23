// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the pointer is on a part of a skinned window, by the two rules the
// parts follow. Positions are in the part's own coordinates. The rules
// differ, on purpose, by the leftmost column and the top row:
//
//   column or row          0    1 ... size - 1    size
//   IsOnPart               on   on    on          off
//   IsOverHeldKey          off  on    on          off
//
// So a press on a key's top-left pixel presses the key and, released there
// without a move, the key acts; but a move there while the key is held
// pops it up, and the release does nothing.

#include <QPoint>
#include <QSize>

namespace scicalc {

// A part takes the events that land anywhere in its rectangle, transparent
// corners included: which part a press, a resting pointer or an ungrabbed
// move or release belongs to.
constexpr bool IsOnPart(QPoint pos, QSize size) {
    return 0 <= pos.x() && pos.x() < size.width() && 0 <= pos.y() && pos.y() < size.height();
}

// A key held by the left button is pressed in while the pointer is over it:
// strictly inside on its left and top, its rightmost column and bottom row
// included.
constexpr bool IsOverHeldKey(QPoint pos, QSize size) {
    return 0 < pos.x() && pos.x() < size.width() && 0 < pos.y() && pos.y() < size.height();
}

} // namespace scicalc
