// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/Application.h"

#include "ui/Accessibility.h"
#include "ui/FaultGuard.h"
#include "ui/WindowIcon.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace scicalc {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler qtHandler = nullptr;
std::string startingPlatform;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    // The first line carries the reason; Qt's advice after it is about
    // reinstalling, which would not help.
    const QString reason = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    std::fprintf(stderr, "scicalc: the platform \"%s\" cannot start here (%s)\n",
                 startingPlatform.c_str(), reason.toLocal8Bit().constData());
    std::fflush(stderr);
    _exit(1);
}

} // namespace

PlatformStartGuard::PlatformStartGuard(std::string platform) {
    startingPlatform = std::move(platform);
    qtHandler = qInstallMessageHandler(HoldOrEnd);
}

void PlatformStartGuard::PlatformStarted() {
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

Application::Application(int& argc, char** argv, const std::string& platform)
    : PlatformStartGuard(platform), QApplication(argc, argv) {
    PlatformStarted();
    // The launcher entry's name, by which the desktop ties the windows to the
    // entry, its icon and its name (on Wayland it is the windows' app id).
    setDesktopFileName(QStringLiteral(SCICALC_APP_ID));
    // The windows' icon, set once the first frame is up.
    SetProgramIcon();
    // Before the first window exists, so that no part is ever described by
    // Qt's guesses.
    InstallAccessibility();
}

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
