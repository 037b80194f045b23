#pragma once
// The windows' fonts. The skin was drawn around Arial and MS Sans Serif;
// where those are not installed the closest families with the same metrics
// stand in (Liberation Sans shares Arial's), so texts keep their widths.

#include <QFont>

namespace scicalc {

// Sizes are character heights in pixels.
QFont ArialFont(int pixelHeight, bool bold = false);
QFont MsSansSerifFont(int pixelHeight, bool bold = false);

} // namespace scicalc
