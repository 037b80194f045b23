// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work of the first frame that needs no window, done on a helper thread while
// the user-interface thread starts Qt and builds the windows: reading the
// font configuration, choosing the windows' font families and decoding the
// background picture (if the application is not up before) while Qt
// connects to the X server; then, while the windows are built and shown,
// filling Qt's font database. Done in line, that work lengthens start-up by
// a fifth (see bench/desktop/README.md), as Qt's start spends much of its
// time waiting on the X server.
//
// Before the helper starts, Qt's X11 platform plugin and the cursor library
// it opens are loaded, as the QApplication constructor would load them.
// Loading a library maps and protects memory, and while a second thread of
// the process is running every such change has to interrupt that thread's
// processor to flush its address translations, and the two threads contend
// for the process's address-space lock, which slows both the loading and
// the helper. Loaded first, the libraries are simply found in place when Qt
// asks for them.
//
// Where the address space is limited (ulimit -v) there is no helper: its
// stack and its allocations would take a share of the limit the program
// may need, and the work is done in line as Qt would do it. Where a thread
// cannot be had, the same.

#include "ui/startup/PlatformChoice.h"

#include <atomic>
#include <future>
#include <latch>
#include <string>
#include <thread>

namespace scicalc {

// The plugin file to load ahead of Qt: the X11 plugin where X11 is the
// platform chosen and Qt loads it from its own folder; "" otherwise.
std::string EarlyPluginFile(const PlatformChoice& choice);

class StartupWarmUp {
public:
    // Loads the plugin early and starts the helper. Construct in main
    // before the QApplication, once nothing changes the environment any
    // more (setenv is not safe while another thread reads it).
    explicit StartupWarmUp(const PlatformChoice& platform);
    // Lets a helper still waiting for the application end, and joins it.
    ~StartupWarmUp();

    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Call once the QApplication exists and before the main window is
    // created: lets the helper go on to the font database, decodes the
    // background itself unless the helper has begun it, and waits until the
    // font configuration is read (and the helper's background decoded).
    void ApplicationCreated();

    // Waits for the helper to end. Call before the event loop runs: from
    // then on only the user-interface thread runs the program.
    void Finish();

private:
    void Run(std::future<bool> fillFontDatabase);
    void Release(bool fillFontDatabase);

    std::latch prefetched_{1};                 // the helper's news: fonts read (and background)
    std::atomic<bool> backgroundTaken_{false}; // by the first thread free to decode it
    std::promise<bool> applicationCreated_;    // the reply: go on to the font database?
    bool released_ = false;
    std::jthread helper_; // last, so that it is joined before the two above go
};

} // namespace scicalc
