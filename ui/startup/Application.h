#pragma once
// The application object. Its one addition to QApplication is the last line
// of the fault catcher: a fault that somehow escapes every handler's own
// guard is reported here instead of ending the program.

#include <QApplication>

namespace scicalc {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the event loop until the program is told to end; a fault escaping
    // the loop itself is reported and the loop goes on.
    int Run();
};

} // namespace scicalc
