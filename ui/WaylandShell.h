// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program asks of a Wayland compositor beyond what Qt asks: how a
// compositor's interactive move ends, and the word that a window is a modal
// dialog of its parent, so the compositor opens it over that parent.

#include "ui/SkinControl.h"

class QWidget;

namespace scicalc {

// Whether the compositor's move (xdg_toplevel.move), started by a press of
// button, ends when that button comes up. mutter (GNOME) ends its move only
// at a release of the left or the middle button, or at the next press; a
// move started with another button would leave the window on the pointer
// after its release. Every other compositor known ends a move at the release
// of the button that started it.
bool CompositorMoveEndsWithRelease(MouseButton button);

// Tells the compositor, each time window is shown, that it is a modal dialog
// of its transient parent, in the words the compositor understands: mutter
// before its release 46 knows only GTK's own protocol (gtk_shell1,
// gtk_surface1.set_modal) and otherwise places the window as any new window,
// away from its parent. (Qt 6.8 itself speaks xdg-dialog-v1, which mutter 46
// and later read.) Call once, before the window is first shown; does nothing
// where the compositor offers no such word, or off Wayland.
void MarkAsModalDialog(QWidget* window);

} // namespace scicalc
