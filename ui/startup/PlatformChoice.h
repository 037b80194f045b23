// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of Qt's platforms the program starts on, decided once, before Qt
// starts: main settles it, the display probe's answers decide it, and the
// start-up helper's early plugin load follows it.
//
// - A platform the user names wins: "-platform LIST" on the command line,
//   else QT_QPA_PLATFORM, each a list Qt tries in turn ("wayland;xcb").
//   The program leaves it to Qt as given and only checks that one of the
//   list is a platform installed here and has a display it can reach, or
//   needs none. A name no plugin offers (or a list that names none, as
//   "-platform ''") is refused with the names that would show the window.
// - Unnamed, in a Wayland session (WAYLAND_DISPLAY or WAYLAND_SOCKET set,
//   or XDG_SESSION_TYPE=wayland): native Wayland where Qt's Wayland plugin
//   is installed and the compositor answers and offers xdg-shell's desktop
//   windows (xdg_wm_base); otherwise X11, which is XWayland there.
// - Unnamed anywhere else: X11.
//
// Where none can be reached, Qt's platform would abort (with advice to
// reinstall the application) or wait for ever; the choice carries instead
// one line about the first platform Qt would have tried.

#include "ui/startup/DisplayProbe.h"

#include <functional>
#include <optional>
#include <string>

namespace scicalc {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// What the choice asks of the machine.
struct PlatformProbes {
    // Opens the X display of that name (as in DISPLAY); "" when it opened,
    // otherwise why not. Where the server does not answer at all, the real
    // probe says lineIfSilent and ends the program (see DisplayProbe.h).
    std::function<std::string(const std::string& name, const std::string& lineIfSilent)> X11;
    // What the Wayland compositor at socketPath (a full path) answered.
    std::function<WaylandAnswer(const std::string& socketPath)> Wayland;
    // Whether a file (a plugin) exists.
    std::function<bool(const std::string& path)> FileExists;
    // Whether a plugin in the folder offers the platform of that name.
    std::function<bool(const std::string& folder, const std::string& name)> PluginOffers;
};

struct PlatformChoice {
    // The platform Qt is to start ("xcb", "wayland", "offscreen", ...); ""
    // when none can start.
    std::string platform;
    // Named by the user, so Qt reads it where the user put it.
    bool named = false;
    // The one folder Qt will load its platform plugin from, "" when the
    // user's plugin paths may give it another one.
    std::string pluginFolder;
    // Why no platform can start, in one line, without the program's name.
    std::string failure;
};

// pluginsPath is Qt's own plugin folder (QLibraryInfo::PluginsPath).
PlatformChoice ChoosePlatform(const EnvironmentLookup& environment, int argc,
                              const char* const* argv, const std::string& pluginsPath,
                              const PlatformProbes& probes);

// Call first in main, before any thread or the QApplication exists. Chooses
// on the real machine; where no platform can start, prints the one line to
// standard error and returns nothing, and the caller exits with status 1.
// Otherwise it puts an unnamed choice into QT_QPA_PLATFORM, so that Qt
// starts exactly what was chosen.
std::optional<PlatformChoice> SettlePlatform(int argc, char** argv);

} // namespace scicalc
