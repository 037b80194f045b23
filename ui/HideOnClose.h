// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows that are shown again and again keep their native window.

class QWidget;

namespace scicalc {

// From now on a close of window (its button, Escape, the window manager's
// close) hides it instead, which ends a modal showing just as well. A
// closed window is destroyed by Qt and made anew at its next showing, and
// each new native window leaves a little with the window system's
// connection (some 90 bytes on X11) until the program ends: a box shown
// thousands of times would only grow. Call before the first showing.
void HideOnClose(QWidget* window);

} // namespace scicalc
