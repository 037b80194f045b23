// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts pixel-font masks onto the larger pictures: one to one for the
// panel's lettering, or enlarged into round dots, the look of a dot-matrix
// display, for the About picture.

#include "assets/Mask.h"

#include <QColor>
#include <QPainter>

namespace scicalc::art {

// Every covered pixel as one pixel of colour, top-left at (x, y).
void DrawPixels(QPainter& painter, const Mask& mask, int x, int y, const QColor& colour);

// Every covered pixel as a rounded dot in a cell of pitch pixels.
void DrawDots(QPainter& painter, const Mask& mask, double x, double y, double pitch,
              const QColor& colour);

} // namespace scicalc::art
