// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows first appear.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace scicalc {

// Centred on the desktop (all monitors together), but never above or left
// of the desktop's top-left corner.
QPoint DesktopCentre(const QRect& desktop, const QSize& window);

// Centred on a monitor's work area: its size minus the window's, halved.
QPoint WorkAreaCentre(const QRect& workArea, const QSize& window);

// Where a window at topLeft must go so that place (in the window's own
// coordinates) lies inside workArea: it moves the least distance that brings
// the place in, and not at all where the place is inside already. Where the
// work area is narrower or lower than the place, the place's left or top
// edge wins: it never lies above or left of the work area's top-left.
QPoint KeepPlaceInside(QPoint topLeft, const QRect& place, const QRect& workArea);

// The whole desktop, and the work area of the monitor showing the centre of
// a window (the primary monitor's when it is on none).
QRect WholeDesktop();
QRect WorkAreaOf(const QWidget* window);

// The work area of the monitor that shows a point of the desktop, or of the
// monitor nearest to it where none shows it.
QRect WorkAreaAt(QPoint point);

} // namespace scicalc
