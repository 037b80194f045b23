// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin is pixel art: it stays sharp only when every picture pixel
// becomes a whole block of device pixels. Qt draws the pictures unsmoothed
// at any device pixel ratio, but at a fractional one (1.25, 1.5) the blocks
// come out one and two device pixels wide by turns.

namespace scicalc {

// Rounds a screen's scale factor to the nearest whole one (1.5 becomes 2,
// 1.25 becomes 1). Before the application object exists. The user's own
// QT_SCALE_FACTOR_ROUNDING_POLICY still wins.
void UseWholeScaleFactors();

} // namespace scicalc
