#pragma once
// The About picture: the calculator drawn on a white field beside its name
// in large blue dot-matrix lettering and a plot of its functions.

#include <QImage>

namespace scicalc::art {

inline constexpr int kAboutWidth = 1000;
inline constexpr int kAboutHeight = 528;

// The About window writes its "&Ok" text here; the picture keeps it white.
inline constexpr int kOkLeft = 327, kOkTop = 250, kOkWidth = 20, kOkHeight = 16;

// calculator: the assembled main window (see Assembly.h), on white.
QImage DrawAbout(const QImage& calculator); // RGB888

} // namespace scicalc::art
