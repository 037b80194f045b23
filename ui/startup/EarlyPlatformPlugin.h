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

#include <functional>
#include <string>

namespace scicalc {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The platform plugin file Qt will load from its default plugin folder, or
// "" when it may load another platform or look elsewhere (a platform named
// on the command line or in the environment, a plugin path of the user's,
// a Wayland session that did not ask for X11).
std::string DefaultX11PluginFile(const EnvironmentLookup& environment, int argc,
                                 const char* const* argv, const std::string& pluginFolder);

// Call once, before the start-up helper is created and the QApplication is
// constructed. Loads nothing where Qt would not load the default plugin, and
// a library that does not load is left to Qt to report as usual.
void LoadX11PlatformPluginEarly(int argc, char** argv);

} // namespace scicalc
