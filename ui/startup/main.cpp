// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, the main window, the hidden About window, and
// the event loop until the close icon ends it.

#include "engine/FloatEnv.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/startup/Application.h"
#include "ui/startup/DisplayProbe.h"
#include "ui/startup/EarlyPlatformPlugin.h"
#include "ui/startup/HighDensity.h"
#include "ui/startup/PlatformServices.h"
#include "ui/startup/StartupWarmUp.h"

#include <cstdlib>
#include <cstring>

namespace {

// The rounded window shape and the window move are designed for X11. Under
// a Wayland session the program therefore runs through XWayland, unless the
// user asked for a platform.
void PreferX11UnderWayland() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland =
        std::getenv("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
    if (wayland && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);
}

} // namespace

int main(int argc, char** argv) {
    PreferX11UnderWayland();
    // Where no display can be reached, say so plainly instead of letting the
    // platform abort (see DisplayProbe.h).
    if (scicalc::ReportUnreachableDisplay(argc, argv))
        return 1;
    scicalc::UseWholeScaleFactors();
    scicalc::LeaveOutUnusedPlatformServices();
    // Before the helper runs beside this thread (see EarlyPlatformPlugin.h).
    scicalc::LoadX11PlatformPluginEarly(argc, argv);
    // After the environment is settled: the helper reads it.
    scicalc::StartupWarmUp warmUp;
    scicalc::ResetFloatEnvironment();
    scicalc::Application app(argc, argv);
    warmUp.ApplicationCreated();

    scicalc::MainWindow mainWindow;
    mainWindow.About = new scicalc::AboutWindow(&mainWindow); // destroyed with the main window
    mainWindow.show();
    warmUp.Finish();
    return app.Run();
}
