#pragma once
// Work of the first frame that needs no window, done on a helper thread while
// the user-interface thread starts Qt and builds the windows: reading the
// font configuration, choosing the windows' font families and decoding the
// background picture while Qt connects to the X server; then, while the
// windows are built and shown, filling Qt's font database and drawing the
// labels the main window opens with over their part of the background.
// Done in line, that work adds a fifth to start-up, and Qt's start spends
// much of its time waiting on the X server.

#include "ui/LabelComponent.h"

#include <QImage>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <vector>

class QWidget;

namespace scicalc {

// A label of the main window's first frame, drawn ahead of time.
struct PrepaintedLabel {
    QString Name;
    QImage Picture;
    LabelLook Look;
};

// Draws the labels the main window opens with over their places on its
// background, as their first paint would (see MainWindow::OpeningLabels).
std::vector<PrepaintedLabel> PrepaintOpeningLabels(const QImage& background);

// Gives the window's labels, found by name, those pictures for their next
// paint (see LabelComponent::SetPrepaintedPicture).
void UsePrepaintedLabels(QWidget& window, const std::vector<PrepaintedLabel>& labels);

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
    // on to the font database and the labels. The labels are drawn ahead
    // only for screens of whole pixels (ratio 1).
    void ApplicationCreated(double devicePixelRatio);

    // Waits for the helper to end. Call before the event loop runs: from
    // then on only the user-interface thread runs the program.
    void Finish();

    // After Finish: gives the window's labels what the helper drew of them.
    void HandOverPrepaintedLabels(QWidget& window);

private:
    static void* Run(void* self);
    void PrepaintLabels();
    void Proceed(bool application);
    void Release(bool withFonts);

    pthread_t helper_{};
    bool running_ = false;
    QImage background_;                       // the helper's, until it ends
    std::vector<PrepaintedLabel> prepainted_; // the helper's, until it ends
    double devicePixelRatio_ = 1;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool prefetched_ = false;
    bool applicationCreated_ = false;
    bool fillFontDatabase_ = false; // only once there is an application
};

} // namespace scicalc
