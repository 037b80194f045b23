// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work of the first frame that needs no window, done on a helper thread while
// the user-interface thread starts Qt and builds the windows: reading the
// font configuration, choosing the windows' font families and decoding the
// background picture while Qt connects to the X server; then, while the
// windows are built and shown, filling Qt's font database. Done in line,
// that work lengthens start-up, and Qt's start spends much of its time
// waiting on the X server.

#include <future>
#include <latch>
#include <thread>

namespace scicalc {

class StartupWarmUp {
public:
    // Starts the helper. Construct in main before the QApplication, once
    // nothing changes the environment any more (setenv is not safe while
    // another thread reads it).
    StartupWarmUp();
    // Lets a helper still waiting for the application end, and joins it.
    ~StartupWarmUp();

    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Call once the QApplication exists and before the main window is
    // created: lets the helper go on to the font database, and waits until
    // the background is decoded.
    void ApplicationCreated();

    // Waits for the helper to end. Call before the event loop runs: from
    // then on only the user-interface thread runs the program.
    void Finish();

private:
    void Run(std::future<bool> fillFontDatabase);
    void Release(bool fillFontDatabase);

    std::latch prefetched_{1};              // the helper's news: background decoded
    std::promise<bool> applicationCreated_; // the reply: go on to the font database?
    bool released_ = false;
    std::jthread helper_; // last, so that it is joined before the two above go
};

} // namespace scicalc
