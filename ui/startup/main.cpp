// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, the main window, the hidden About window, and
// the event loop until the close icon ends it.

#include "engine/FloatEnv.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/ScaleFollower.h"
#include "ui/startup/Application.h"
#include "ui/startup/EarlyPlatformPlugin.h"
#include "ui/startup/HighDensity.h"
#include "ui/startup/PlatformChoice.h"
#include "ui/startup/PlatformServices.h"
#include "ui/startup/StartupWarmUp.h"

int main(int argc, char** argv) {
    // Native Wayland, X11 or what the user named; where no display can be
    // reached, one plain line instead of the platform's abort or endless
    // wait (see PlatformChoice.h).
    const std::optional<scicalc::PlatformChoice> platform = scicalc::SettlePlatform(argc, argv);
    if (!platform)
        return 1;
    scicalc::UseScreenScaleFactors();
    scicalc::LeaveOutUnusedPlatformServices();
    // Before the helper runs beside this thread (see EarlyPlatformPlugin.h).
    scicalc::LoadPlatformPluginEarly(*platform);
    // After the environment is settled: the helper reads it.
    scicalc::StartupWarmUp warmUp;
    scicalc::ResetFloatEnvironment();
    scicalc::Application app(argc, argv);
    warmUp.ApplicationCreated();
    scicalc::FollowScreenScaleChanges();

    scicalc::MainWindow mainWindow;
    mainWindow.About = new scicalc::AboutWindow(&mainWindow); // destroyed with the main window
    mainWindow.show();
    warmUp.Finish();
    return app.Run();
}
