// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame the program draws around its message boxes where the window
// system draws none.

class QDialog;

namespace scicalc {

// The caption bar's height, in the box's own pixels.
inline constexpr int kBoxCaptionHeight = 22;

// Makes box frameless and draws a frame of its own around its content: a
// thin border and a caption bar carrying the box's window title, by which
// the box is dragged. A Wayland compositor without server-side decorations
// (weston, GNOME) leaves every frame to the program, and Qt's fallback
// title bar would give a modal box minimise and maximise buttons. The
// content is left as it is. Call before the box is first shown.
void GiveOwnFrame(QDialog* box);

} // namespace scicalc
