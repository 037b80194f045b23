// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which kind of window system the program runs on, where the windows must
// behave differently.

namespace scicalc {

// True when Qt's Wayland platform runs the program (a native Wayland
// client): the compositor, not the program, places and moves the windows,
// and a window's shape is only its input region, so what lies outside the
// shape must be left transparent.
bool OnWayland();

} // namespace scicalc
