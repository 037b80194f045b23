// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window follows a change of its screen's scale. Qt redraws a window
// at its new device pixel ratio by itself on X11, on a move to another
// monitor and, from Qt 6.5, on Wayland; Qt 6.4's Wayland windows keep the
// scale of the output they entered, so a change of that output's own scale
// (the desktop's display settings) is not followed there. On that platform
// a window whose ratio no longer matches its screen's is made anew, which
// gives it a surface at the screen's scale; its widgets, its state and the
// About window's modal showing are kept. The message boxes keep their scale.

class QWidget;

namespace scicalc {

// Watches every screen, now and later, while the application runs. Does
// nothing where Qt follows scale changes itself.
void FollowScreenScaleChanges();

// Set while a window is being made anew: its hide is not a close.
inline constexpr char kBeingRemadeProperty[] = "scicalc-being-remade";

} // namespace scicalc
