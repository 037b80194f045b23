#pragma once
// Work of the first frame that needs no window, done on a helper thread while
// the user-interface thread starts Qt and builds the windows: reading the
// font configuration, choosing the windows' font families and decoding the
// background picture while Qt connects to the X server; then, while the
// windows are built and shown, filling Qt's font database. Done in line,
// that work lengthens start-up, and Qt's start spends much of its time
// waiting on the X server.

#include <condition_variable>
#include <mutex>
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

    // Call once the QApplication exists and before the main window is
    // created: waits until the background is decoded, and lets the helper go
    // on to the font database.
    void ApplicationCreated();

    // Waits for the helper to end. Call before the event loop runs: from
    // then on only the user-interface thread runs the program.
    void Finish();

private:
    static void* Run(void* self);
    void Proceed(bool application);
    void Release(bool withFonts);

    pthread_t helper_{};
    bool running_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool prefetched_ = false;
    bool applicationCreated_ = false;
    bool fillFontDatabase_ = false; // only once there is an application
};

} // namespace scicalc
