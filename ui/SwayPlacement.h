// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the boxes and the About window open under sway. sway reads no
// client's wish for a place (no Wayland protocol carries one) and ignores a
// window's parent when it places it: a new floating window opens centred on
// the output, however far from the main window. sway's own IPC (the socket
// named by $SWAYSOCK) lets any client of the user's move any window,
// though, so the program finds its windows in sway's tree and moves them
// where a window manager that honours the parent would have put them.
//
// Every question to sway is bounded (a fraction of a second at most) and
// anything unexpected (no sway, no socket, a reply of another shape) leaves
// the window where sway put it.

#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace scicalc {

// A window of sway's tree, in sway's layout pixels.
struct SwayContainer {
    qint64 id = 0;
    qint64 pid = 0;
    QString title;
    QRect frame;    // with sway's border and title bar: what sway moves
    QRect content;  // the client's own surface
    QRect workArea; // its workspace: the output less any panel's space
};

// What the program reads of sway's tree (as GET_TREE gives it): every
// window, and the work area of every workspace of every output.
struct SwayLayout {
    std::vector<SwayContainer> windows;
    std::vector<QRect> workAreas;
};
SwayLayout ReadSwayLayout(const QJsonObject& tree);

// The window of process pid titled title whose surface is size big; the
// newest (sway numbers containers in the order it makes them) where several
// are.
std::optional<SwayContainer> FindSwayWindow(const std::vector<SwayContainer>& windows, qint64 pid,
                                            const QString& title,
                                            std::optional<QSize> size = std::nullopt,
                                            qint64 notId = 0);

// The top-left of a frame of size frame centred over parent, as a window
// manager places a transient window, moved the least that keeps it wholly
// on workArea.
QPoint CentredOverParent(const QRect& parent, const QSize& frame, const QRect& workArea);

// The work area that holds point, or fallback where none does.
QRect WorkAreaHolding(const std::vector<QRect>& workAreas, QPoint point, const QRect& fallback);

// Under sway, moves box each time it is shown to the centre of its parent
// window. Call once, before the box is first shown; does nothing elsewhere.
void CentreOverParentOnSway(QWidget* box);

// Under sway, places window as the About window is placed: at its first
// showing centred on the work area of mainWindow's output, and from then on
// where it was left when it last closed; either way moved, if need be, so
// that mustShow (in the window's own coordinates) lies on the output. Call
// once, before the window is first shown; does nothing elsewhere.
void PlaceWhereLeftOnSway(QWidget* window, QWidget* mainWindow, const QRect& mustShow);

} // namespace scicalc
