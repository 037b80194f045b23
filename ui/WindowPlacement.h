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

// The whole desktop, and the work area of the monitor showing the centre of
// a window (the primary monitor's when it is on none).
QRect WholeDesktop();
QRect WorkAreaOf(const QWidget* window);

} // namespace scicalc
