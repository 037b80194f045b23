// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Its additions to QApplication: a platform that
// Qt cannot bring up ends the program with one line instead of Qt's abort,
// the skinned parts' descriptions for assistive technology, installed as it
// is made, and the last line of the fault catcher: a fault that somehow
// escapes every handler's own guard is reported here instead of ending the
// program.

#include <QApplication>
#include <string>

namespace scicalc {

// While the QApplication is constructed, Qt's fatal messages (its platform
// plugin found but unable to start, as eglfs without a graphics device) are
// turned into one "scicalc: ..." line and exit status 1 instead of an
// abort; every other message is held back and given to Qt's own handler
// once the application is up, so that none is lost and none comes before
// that one line. A base of Application, so that it is in place before
// QApplication's constructor runs.
class PlatformStartGuard {
protected:
    explicit PlatformStartGuard(std::string platform);
    // Lets the held messages through and gives Qt its handler back.
    void PlatformStarted();
};

class Application : private PlatformStartGuard, public QApplication {
public:
    // platform: the one chosen at start-up, for the line should Qt fail it.
    Application(int& argc, char** argv, const std::string& platform = "");

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the event loop until the program is told to end; a fault escaping
    // the loop itself is reported and the loop goes on.
    int Run();
};

} // namespace scicalc
