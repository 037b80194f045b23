// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology (screen readers, magnifiers that follow
// objects) learns about the skinned parts. Qt can only guess at plain child
// widgets, so each part gets its role and a name that says what it does:
// the keys their action, the labels their text, the chrome icons their tool
// tip; the About window, whose caption is never shown, is named "About".
// Every part that is clicked (keys, chrome icons, "&Ok") offers the one
// action "press", which does what the click does, so that a switch device or
// a screen reader's "activate" can work the calculator. Nothing here adds a
// focus or binds a keyboard key.

#include <QString>

namespace scicalc {

// Makes Qt use these descriptions for every skinned part from now on. Once
// per program, before the first window is described (the application object
// does it as it is made); calling it again does nothing.
void InstallAccessibility();

// The spoken name of the key with this Tag: "7", "add", "square root" ...
QString KeyAccessibleName(int Tag);

// The key's other meaning in inverse mode ("arc sine in inverse mode"), or
// empty for keys that have none.
QString KeyAccessibleDescription(int Tag);

} // namespace scicalc
