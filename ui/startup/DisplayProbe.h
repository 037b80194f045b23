// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before Qt starts its platform: can the program reach a display at all?
//
// Where Qt's platform finds no display it ends the process with an abort,
// after advice to reinstall the application, which is the wrong advice for
// a calculator started outside a graphical session. The probe asks first,
// the way the platform itself would connect, and turns "no display" into
// one plain line and an ordinary failing exit.

#include <functional>
#include <string>
#include <vector>

namespace scicalc {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The platform plugins Qt will try, in its order, from the command line
// ("-platform NAME"), QT_QPA_PLATFORM, or its default: Wayland first in a
// Wayland session, X11 otherwise and as the fallback. Each is a plugin name
// without the options Qt allows after a colon.
std::vector<std::string> PlatformsQtWillTry(const EnvironmentLookup& environment, int argc,
                                            const char* const* argv);

// How to reach one display; both return "" on success, otherwise why not.
struct DisplayConnectors {
    // Opens a connection to an X display (name as in DISPLAY); the real one
    // closes it once Qt's platform has connected (see DisplayProbe.cpp).
    std::function<std::string(const std::string& name)> X11;
    // Connects to and leaves a Wayland compositor's socket (a full path).
    std::function<std::string(const std::string& socketPath)> Wayland;
};
DisplayConnectors RealDisplayConnectors();

// "" when one of the platforms Qt will try has a display it can reach, or
// needs none (offscreen, a framebuffer, ...); otherwise the message to give
// the user, about the first platform Qt would try.
std::string UnreachableDisplayMessage(const EnvironmentLookup& environment, int argc,
                                      const char* const* argv, const DisplayConnectors& connectors);

// Call once, after the environment is settled and before any thread or the
// QApplication is created. Prints the message to standard error and returns
// true when no display can be reached; the caller then exits with status 1.
bool ReportUnreachableDisplay(int argc, char** argv);

} // namespace scicalc
