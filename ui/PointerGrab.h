// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one pointer grab. A left press gives it to the part that took
// the press; that part then receives every move and the release, wherever the
// pointer goes, until the left button comes up. The grab knows its holder only
// as a widget: what a part does when the grab is taken from it is the
// router's delivery rule, handed over with the grab.

#include <functional>

class QWidget;

namespace scicalc {

// The part holding the grab, or none.
QWidget* CaptureControl();

// takenAway runs if the grab is taken away while held (see CancelCapture).
void SetCapture(QWidget* holder, std::function<void()> takenAway);

// Ends the grab silently, as the left release and the window move do.
void ReleaseCapture();

// The grab is taken away while the button is still down (a fault being
// reported, the window losing the pointer): the holder learns it at once
// through what SetCapture was given, a left release at (-1, -1), so a held
// key pops up and, if armed, acts. Nothing happens when no part holds the
// grab.
void CancelCapture();

} // namespace scicalc
