// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points the window tests click and the size by which they find the
// main window, taken from the skin's own tables: a key or an icon moved in
// the skin moves the tests' clicks with it, instead of leaving them on the
// background where they would fail for the wrong reason.

#include "assets/KeyTable.h"
#include "assets/WindowPlaces.h"

#include <QPoint>
#include <QSize>

namespace scicalc::testing {

// The main window's client area, as the program sizes it.
inline constexpr QSize kMainSize(kMainWindowWidth, kMainWindowHeight);

// The centre of a key, in the main window's logical pixels.
constexpr QPoint KeyCentre(KeyTag tag) {
    const KeySkin& key = SkinOf(tag);
    return QPoint(key.Left + key.Width / 2, key.Top + kKeyHeight / 2);
}

// The same for a key given by its Tag number (IsKeyTag).
constexpr QPoint KeyCentre(int tag) {
    return KeyCentre(static_cast<KeyTag>(tag));
}

// The centre of a chrome icon, in the main window.
constexpr QPoint CentreOf(const ChromeIconPlace& icon) {
    return QPoint(icon.Left + kIconSize / 2, kIconTop + kIconSize / 2);
}

inline constexpr QPoint kAboutIconCentre = CentreOf(kAboutIcon);
inline constexpr QPoint kMinimizeIconCentre = CentreOf(kMinimizeIcon);
inline constexpr QPoint kCloseIconCentre = CentreOf(kCloseIcon);

} // namespace scicalc::testing
