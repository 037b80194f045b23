// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin's own pixel lettering, the one its key faces are drawn in, as the
// labels' stand-in for a system font: where fontconfig has no font with the
// digits, Qt would draw every character as an empty box, and the number on
// the display would be lost. The lettering covers digits, letters and the
// signs a number is written with; it is drawn at one picture pixel per
// pixel, never smoothed.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace scicalc {

// Draws text on one line inside place, aligned left or right (top and
// bottom are not looked at: the capitals and digits are centred in the
// height). "&" marks the next character as an accelerator, drawn underlined;
// "&&" is a plain "&". Characters the lettering lacks are left out. A text
// wider than the place first closes up its letter spacing, then keeps its
// aligned edge and is cut at the other. Safe on any thread.
void DrawSkinLettering(QPainter& painter, const QRect& place, Qt::Alignment alignment,
                       const QString& text, const QColor& color);

} // namespace scicalc
