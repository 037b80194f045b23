#pragma once
// The main window's background: the calculator's blue body with its display
// window, keypad plate and name plate.

#include <QImage>

namespace scicalc::art {

inline constexpr int kBackgroundWidth = 226;
inline constexpr int kBackgroundHeight = 304;

// Where the window puts its parts on the background.
inline constexpr int kIconTop = 10;
inline constexpr int kIconLefts[] = {145, 170, 195}; // About, minimise, close

QImage DrawBackground(); // RGB888

} // namespace scicalc::art
