// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What this program does differently by the Qt release it is built with,
// each difference named once here. Debian 12 ships Qt 6.4, Debian 13 Qt 6.8;
// code elsewhere tests these names, never QT_VERSION itself, so the whole
// list of differences is read in one place.

#include <QtGlobal>

namespace scicalc::qt_release {

// Qt 6.8 can announce a text to assistive technology
// (QAccessibleAnnouncementEvent): the display announces each new number.
inline constexpr bool kAccessibleAnnouncements = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// Qt 6.8 tells a Wayland compositor that a modal window with a transient
// parent is a modal dialog (xdg-dialog-v1), where the compositor offers it.
inline constexpr bool kWaylandMarksModalDialogs = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// From Qt 6.5 a Wayland window speaks the fractional scale protocol: it takes
// the scale the compositor prefers for it (1.5 as 1.5) whenever that
// changes. Qt 6.4 knows only the outputs' whole scales and sets a window's
// as it enters an output, so a change of the output's own scale is not
// followed (ScaleFollower makes such a window anew).
inline constexpr bool kWaylandFractionalScale = QT_VERSION >= QT_VERSION_CHECK(6, 5, 0);

// From Qt 6.8 QIcon asks an icon engine's scaledPixmap for the size in
// logical pixels beside the scale; before, for the size already multiplied
// by the scale.
inline constexpr bool kIconEngineAskedInLogicalPixels = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// Qt 6.4's Wayland platform asks its OpenGL buffer integration whether it
// may draw a window's title bar at the window's first showing, which loads
// libEGL's driver, Mesa and LLVM into a program that paints only into
// shared memory (18 ms and 50 MiB at start-up); Qt 6.8 no longer asks it
// there. Where it does, start-up switches Qt's own title bars off.
inline constexpr bool kWaylandDecorationCheckLoadsOpenGL = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// From Qt 6.6 the Wayland platform can connect anew when its compositor goes
// and QT_WAYLAND_RECONNECT asks for it; before, a broken connection always
// ends the program.
inline constexpr bool kWaylandReconnects = QT_VERSION >= QT_VERSION_CHECK(6, 6, 0);

} // namespace scicalc::qt_release
