// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own icon on its windows. On X11 each window carries it
// (_NET_WM_ICON) at every size the icon is drawn in, and the window manager
// takes the size its task bar or title bar wants. On Wayland the compositor
// takes the icon from the desktop entry that the app id names, and the Qt
// releases we run on have no request to hand it a window's own.

#include <QIcon>

namespace scicalc {

// The icon, its pictures exactly as drawn whatever the screen's scale.
QIcon ProgramIcon();

// Gives every window of the application the icon where the window system
// takes one from the program, from the end of the first window's first
// paint on. Call once the application object exists.
void SetProgramIcon();

} // namespace scicalc
