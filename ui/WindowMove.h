// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interactive move of a top-level window, as a press on a title bar
// starts it: the window follows the pointer until the button comes up.

#include "ui/SkinControl.h"

#include <QPoint>
#include <functional>

class QWidget;
class QWindow;

namespace scicalc {

// Called from the handler of the press, with its button. Ends the part's
// pointer grab first, since the move takes the pointer over. A left press
// starts the window system's own move where it offers one; the other
// buttons, and every press where it refuses (no window manager, say), make
// the window follow the pointer by itself. On Wayland every button asks
// for the compositor's move where the compositor ends it at that button's
// release, and nothing moves where it would not (mutter, but for the left
// and middle buttons).
void StartWindowMove(QWidget* window, QPoint globalPointer, MouseButton button);

// Replaces the window system's move: Start says whether the window system
// took the move over, Cancel ends one it has not finished. Empty functions
// restore the real ones. For tests, whose platform has no window system
// move.
struct SystemMoveHook {
    std::function<bool(QWindow* window)> Start;
    std::function<void(QWindow* window)> Cancel;
};
void SetSystemMoveHook(SystemMoveHook hook);

} // namespace scicalc
