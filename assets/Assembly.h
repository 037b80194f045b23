// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculator as the main window shows it, assembled from the pictures:
// for the About drawing and for judging the artwork as a whole.

#include "assets/TextFit.h"

#include <QImage>
#include <vector>

namespace scicalc::art {

// Background, the keys' up pictures and the icons, with pure green left
// out as the window leaves it out, and the display showing "0". The corners
// outside the window's rounded outline are filled with outside.
QImage AssembleCalculator(const QImage& background, const std::vector<QImage>& keyUpPictures,
                          const std::vector<QImage>& icons, const QColor& outside);

// The lettering the assembly writes in the window's labels, with its places.
std::vector<PlacedText> AssembledTexts();

} // namespace scicalc::art
