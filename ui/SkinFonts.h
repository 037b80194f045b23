// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' fonts. The skin was drawn around Arial and MS Sans Serif;
// where those are not installed the closest families with the same metrics
// stand in (Liberation Sans shares Arial's), so texts keep their widths.

#include <QFont>

namespace scicalc {

// Sizes are character heights in pixels.
QFont ArialFont(int pixelHeight, bool bold = false);
QFont MsSansSerifFont(int pixelHeight, bool bold = false);

// Whether fontconfig knows any font that has the ten digits. A minimal
// system may have no font at all; the labels then draw their texts in the
// skin's own lettering (see SkinLettering.h) rather than as empty boxes.
// Asked once for the whole program.
bool SystemFontsHaveDigits();

// Asks fontconfig which family of each list stands in, and whether any font
// has the digits, once for the whole program; the fonts above then only name
// it. Start-up does this on its helper thread; without it the first font
// made asks instead.
void ResolveSkinFontFamilies();

} // namespace scicalc
