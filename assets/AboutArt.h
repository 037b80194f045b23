// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About picture: the calculator drawn on a white field beside its name
// in large blue dot-matrix lettering and a plot of its functions.

#include "assets/TextFit.h"
#include "assets/WindowPlaces.h"

#include <QImage>
#include <vector>

namespace scicalc::art {

inline constexpr int kAboutWidth = 1000;
inline constexpr int kAboutHeight = 528;

// calculator: the assembled main window (see Assembly.h), on white.
QImage DrawAbout(const QImage& calculator); // RGB888

// The same picture drawn for a surface of device pixels of this size.
QImage DrawAboutForDevice(const QImage& calculator, QSize device); // RGB888

// The picture's lines of lettering, each with its place.
std::vector<PlacedText> AboutTexts();

} // namespace scicalc::art
