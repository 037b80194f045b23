// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the process's limits, the platform, what Qt is told, the
// application, the main window with the hidden About window, and the event
// loop until the close icon ends it. Each step that cannot be taken ends
// the program with one "scicalc: ..." line and status 1.
//
// The order, and why:
// 1. The limits come first, before anything spends descriptors or address
//    space, and before any thread exists (the malloc arena setting must
//    precede every thread).
// 2. The platform is chosen while the program is still alone: the X11
//    probe's bounded wait is a process-wide timer signal, and its
//    connection stays open until Qt's platform is up (Qt's pre-routine,
//    run by the QApplication constructor, closes it).
// 3. The environment is settled before the QApplication exists, which is
//    when Qt reads it, and while no thread runs: setenv is not safe while
//    another thread reads the environment, and Qt starts threads of its own
//    (the X11 event reader) in the constructor.
// 4. The start-up helper (StartupWarmUp.h) starts once the environment is
//    settled, as it reads it, and after Qt's X11 plugin is loaded, which
//    it does first. It is told when the application exists, and joined
//    before the event loop: from then on only this thread runs the
//    program.
// 5. The scale is fitted once the screens are known and before any window
//    exists, since a window keeps the scale it was made at.
// 6. The windows; the event loop.

#include "engine/FloatEnv.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/ScaleFollower.h"
#include "ui/startup/Application.h"
#include "ui/startup/PlatformChoice.h"
#include "ui/startup/ProcessLimits.h"
#include "ui/startup/QtEnvironment.h"
#include "ui/startup/StartupWarmUp.h"

int main(int argc, char** argv) {
    if (!scicalc::FitWithinProcessLimits())
        return 1;
    // Native Wayland, X11 or what the user named (see PlatformChoice.h).
    const std::optional<scicalc::PlatformChoice> platform = scicalc::SettlePlatform(argc, argv);
    if (!platform)
        return 1;
    scicalc::PrepareQtEnvironment();
    scicalc::StartupWarmUp warmUp(*platform);
    scicalc::ResetFloatEnvironment();
    scicalc::Application app(argc, argv, platform->platform);
    warmUp.ApplicationCreated();
    scicalc::FitScaleToScreens();
    scicalc::FollowScreenScaleChanges();

    scicalc::MainWindow mainWindow;
    mainWindow.About = new scicalc::AboutWindow(&mainWindow); // destroyed with the main window
    mainWindow.show();
    warmUp.Finish();
    return app.Run();
}
