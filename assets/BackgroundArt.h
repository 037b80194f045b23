// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's background: the calculator's body with its display
// window, keypad plate and name plate.

#include "assets/TextFit.h"
#include "assets/WindowPlaces.h"

#include <QImage>
#include <vector>

namespace scicalc::art {

inline constexpr int kBackgroundWidth = kMainWindowWidth;
inline constexpr int kBackgroundHeight = kMainWindowHeight;

QImage DrawBackground(); // RGB888

// The same background drawn for a surface of device pixels of this size,
// its shapes and gradients at that size rather than enlarged.
QImage DrawBackgroundForDevice(QSize device); // RGB888

// The name plate's lettering, with its place.
std::vector<PlacedText> BackgroundTexts();

} // namespace scicalc::art
