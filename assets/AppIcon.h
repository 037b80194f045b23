// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application icon: the calculator's own panel in miniature, in the
// skin's colours. Each size is laid out and drawn on its own pixel grid, so
// the small ones are legible and the large ones carry the real detail,
// instead of one picture resampled into blur.

#include <QImage>

namespace scicalc::art {

// The sizes of the hicolor theme the desktop asks for.
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// A size x size ARGB32 picture, transparent around the panel. Sizes not in
// kAppIconSizes are a fault of the caller and give a null image.
QImage DrawAppIcon(int size);

} // namespace scicalc::art
