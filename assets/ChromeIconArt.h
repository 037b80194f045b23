// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three round chrome icons of the main window: About, minimise, close.

#include "assets/WindowPlaces.h"

#include <QImage>

namespace scicalc::art {

enum class IconMark { Cross, Dash, Exclamation };

// A 16 x 16 RGB888 button with the mark in black. Pixels outside the round
// button are pure green; the button's rim is blended towards matte, the
// colour of the background it will stand on, so its edge is smooth without
// any green creeping into it.
QImage DrawChromeIcon(IconMark mark, const QImage& matte);

// The same icon drawn for a square of device pixels the size of matte (the
// background under it at that size).
QImage DrawChromeIconForDevice(IconMark mark, const QImage& matte);

} // namespace scicalc::art
