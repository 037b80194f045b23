// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Its additions to QApplication: the skinned parts'
// descriptions for assistive technology, installed as it is made, and the
// last line of the fault catcher: a fault that somehow escapes every
// handler's own guard is reported here instead of ending the program.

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
