#pragma once
// The interactive move of a top-level window, as a press on a title bar
// starts it: the window follows the pointer until the button comes up.

#include <QPoint>

class QWidget;

namespace scicalc {

// Called from the handler of the press. Ends the part's pointer grab first,
// since the move takes the pointer over. Uses the window system's own move
// where it offers one; where it refuses (no window manager, say), the window
// follows the pointer by itself.
void StartWindowMove(QWidget* window, QPoint globalPointer);

} // namespace scicalc
