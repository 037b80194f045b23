// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows put their parts other than the keys (KeyTable.h has
// those). The windows place their components here, and the drawing program
// draws the pictures to fit: the chrome icons' rims are blended into the
// background under their places, the About picture shows the calculator
// with its display and indicators where the window has them, and keeps
// plain white where "&Ok" is written.

#include <string_view>

namespace scicalc {

struct Place {
    int Left, Top, Width, Height;
};

constexpr bool Overlap(const Place& a, const Place& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

constexpr bool Inside(const Place& inner, const Place& outer) {
    return outer.Left <= inner.Left && inner.Left + inner.Width <= outer.Left + outer.Width &&
           outer.Top <= inner.Top && inner.Top + inner.Height <= outer.Top + outer.Height;
}

// The main window's client area, the size of its background picture.
inline constexpr int kMainWindowWidth = 226;
inline constexpr int kMainWindowHeight = 304;

// The display and the three indicator labels above it. The drawing of the
// whole calculator (for the About picture) writes "0" and "D" in them.
inline constexpr Place kDisplayPlace{15, 33, 196, 18};
inline constexpr Place kModeIndicatorPlace{35, 20, 35, 13};
inline constexpr Place kMemoryIndicatorPlace{15, 20, 9, 13};
inline constexpr Place kDegreesIndicatorPlace{80, 20, 8, 13};

// The three round chrome icons: 16 x 16, side by side at the top right.
struct ChromeIconPlace {
    std::string_view Name; // the component's name, kept as its object name
    int Left;
};

inline constexpr int kIconTop = 10;
inline constexpr int kIconSize = 16;

inline constexpr ChromeIconPlace kAboutIcon{"Image1", 145};
inline constexpr ChromeIconPlace kMinimizeIcon{"ImgMinimize", 170};
inline constexpr ChromeIconPlace kCloseIcon{"ImgClose", 195};

constexpr Place PlaceOf(const ChromeIconPlace& icon) {
    return {icon.Left, kIconTop, kIconSize, kIconSize};
}

static_assert(kAboutIcon.Left + kIconSize <= kMinimizeIcon.Left &&
                  kMinimizeIcon.Left + kIconSize <= kCloseIcon.Left &&
                  Inside(PlaceOf(kCloseIcon), {0, 0, kMainWindowWidth, kMainWindowHeight}),
              "the icons stand side by side inside the window");

// The About window's clickable "&Ok" text.
inline constexpr Place kOkPlace{327, 250, 20, 16};

} // namespace scicalc
