#include "ui/startup/Application.h"

#include "ui/FaultGuard.h"

namespace scicalc {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleEscapedFault(std::current_exception());
        return true;
    }
}

int Application::Run() {
    for (;;) {
        try {
            return exec();
        } catch (...) {
            HandleEscapedFault(std::current_exception());
        }
    }
}

} // namespace scicalc
