#pragma once
// Work of the first frame that needs no window system, done on a helper
// thread while the user-interface thread starts Qt: reading the font
// configuration and decoding the background picture. Together they cost
// about as much again as the rest of start-up, and Qt's start spends much of
// its time waiting on the X server, so run side by side they come for free.

#include <pthread.h>

namespace scicalc {

class StartupWarmUp {
public:
    // Starts the helper. Construct in main before the QApplication, once
    // nothing changes the environment any more (setenv is not safe while
    // another thread reads it).
    StartupWarmUp();
    ~StartupWarmUp();

    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Waits for the helper. Call once the QApplication exists and before the
    // main window is created: from then on only the user-interface thread
    // runs the program.
    void Finish();

private:
    pthread_t helper_{};
    bool running_ = false;
};

} // namespace scicalc
