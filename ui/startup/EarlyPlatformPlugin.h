// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loads Qt's X11 platform plugin, and the cursor library it opens, before
// the start-up helper thread runs.
//
// The QApplication constructor loads both itself. Loading a library maps
// and protects memory, and while a second thread of the process is running
// every such change has to interrupt that thread's processor to flush its
// address translations, and the two threads contend for the process's
// address-space lock, which slows both the loading and the helper (see
// bench/desktop/README.md for how much). Loaded first, the libraries are
// simply found in place when Qt asks for them.

#include "ui/startup/PlatformChoice.h"

#include <string>

namespace scicalc {

// The plugin file to load ahead of Qt: the X11 plugin where X11 is the
// platform chosen and Qt loads it from its own folder; "" otherwise.
std::string EarlyPluginFile(const PlatformChoice& choice);

// Call once, before the start-up helper is created and the QApplication is
// constructed. A library that does not load is left to Qt to report as
// usual.
void LoadPlatformPluginEarly(const PlatformChoice& choice);

} // namespace scicalc
