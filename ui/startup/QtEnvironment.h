// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Qt is told before it starts, and the one thing corrected as soon as
// its screens are known: the scale.
//
// The skin is pixel art, and the window draws it for the device pixels it
// really has: at a whole device pixel ratio every picture pixel becomes a
// whole block, and at a fractional one (1.25, 1.5, 1.75) the pictures are
// drawn anew at that size (PictureComponent). So the screen's own scale
// factor is taken as it is. Rounded to a whole one, as Qt's default does,
// 1.5 would become 2 and the compositor would shrink our sharp buffer with
// smoothing, or 1.25 would become 1 and the window would be blown up.
//
// A scale is kept between 1 (below it a picture pixel has no device pixel
// of its own, and the keys are lost) and the largest at which the whole
// window fits the screen, so that its close icon can be reached; a scale
// variable outside it is clamped into it, with one line that says so.

namespace scicalc {

// Call once, before the QApplication is constructed and before any thread
// runs (it changes the environment). Leaves out the platform services a
// mouse-only calculator has no use for, takes each screen's scale factor as
// the platform gives it (the user's QT_SCALE_FACTOR_ROUNDING_POLICY still
// wins), and drops a scale variable that is no number Qt can scale by,
// with one line.
void PrepareQtEnvironment();

// Call once the QApplication exists and before any window is made: clamps
// every screen's scale as said above.
void FitScaleToScreens();

} // namespace scicalc
