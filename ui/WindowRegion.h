// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window shapes.

#include <QRegion>

namespace scicalc {

// The rectangle from (0, 0) to (width, height), exclusive, with each corner
// rounded by a quarter of an ellipse cornerWidth wide and cornerHeight high.
// A pixel belongs to the region when its centre lies inside the rounding.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight);

} // namespace scicalc
