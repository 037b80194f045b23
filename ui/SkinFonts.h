#pragma once
// The windows' fonts. The skin was drawn around Arial and MS Sans Serif;
// where those are not installed the closest families with the same metrics
// stand in (Liberation Sans shares Arial's), so texts keep their widths.

#include <QFont>

namespace scicalc {

// Sizes are character heights in pixels.
QFont ArialFont(int pixelHeight, bool bold = false);
QFont MsSansSerifFont(int pixelHeight, bool bold = false);

// Asks fontconfig which family of each list stands in, once for the whole
// program; the fonts above then only name it. Start-up does this on its
// helper thread; without it the first font made asks instead.
void ResolveSkinFontFamilies();

} // namespace scicalc
