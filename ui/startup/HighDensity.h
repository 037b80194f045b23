// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin is pixel art, and the window draws it for the device pixels it
// really has: at a whole device pixel ratio every picture pixel becomes a
// whole block, and at a fractional one (1.25, 1.5, 1.75) the pictures are
// drawn anew at that size (PictureComponent). So the screen's own scale
// factor is taken as it is. Rounded to a whole one, as Qt's default does,
// 1.5 would become 2 and the compositor would shrink our sharp buffer with
// smoothing, or 1.25 would become 1 and the window would be blown up.

namespace scicalc {

// Takes each screen's scale factor as the platform gives it, fractional
// ones included. Before the application object exists. The user's own
// QT_SCALE_FACTOR_ROUNDING_POLICY still wins.
void UseScreenScaleFactors();

} // namespace scicalc
