// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that belongs to another one and is no application window of its
// own: the task bar and the window lists show only the window it belongs
// to. On X11 a window manager learns it from _NET_WM_STATE_SKIP_TASKBAR,
// which Qt sets only on the windows of its own tool and splash types; those
// types would change how the window is stacked and focused too, so the
// state is added here to a dialog by hand. It is set anew before each
// mapping, since a window manager drops a window's state when the window is
// withdrawn.

class QWidget;

namespace scicalc {

// window: a top-level window; from now on, each time it is shown.
void KeepOffTaskBar(QWidget* window);

} // namespace scicalc
