// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland/ClientRun.h"

#include <QFile>
#include <QLibraryInfo>
#include <QWaylandClient>
#include <QWaylandCompositor>

namespace scicalc::wayland {
namespace {

// Brings up a test compositor and the program as its client, and takes them down again. Start()
// works in order: plugin check, private folder, compositor, program; the compositor needs the
// folder for its socket, and the program needs the socket's name. A step that fails leaves its
// reason in a static shared by all runs and returns null, while the unique_ptr clears away what
// was already made.
QString& Reason() {
    static QString reason;
    return reason;
}

bool& Missing() {
    static bool missing = false;
    return missing;
}

bool WaylandPluginInstalled() {
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return QFile::exists(plugins + "/platforms/libqwayland-generic.so");
}

} // namespace

QString ClientRun::WhyNot() {
    return Reason();
}

bool ClientRun::NotInstalledHere() {
    return Missing();
}

std::unique_ptr<ClientRun> ClientRun::Start(QSize output, int scale, const QString& logFile,
                                            bool fractional) {
    if (!WaylandPluginInstalled()) {
        Reason() = "Qt's Wayland platform plugin is not installed (qt6-wayland)";
        Missing() = true;
        return nullptr;
    }
    std::unique_ptr<ClientRun> run(new ClientRun);
    if (!run->runtimeDir_.isValid()) {
        Reason() = "no private runtime folder";
        return nullptr;
    }
    // The compositor makes its socket in XDG_RUNTIME_DIR, which must be
    // private to its user; a folder of its own keeps parallel runs apart.
    QFile::setPermissions(run->runtimeDir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", run->runtimeDir_.path().toUtf8());
    run->compositor_ = std::make_unique<TestCompositor>(output, scale, fractional);
    if (!run->compositor_->Started()) {
        Reason() = "the test compositor did not start";
        return nullptr;
    }

    // The client asks for Wayland itself, and finds no X display to fall
    // back on.
    run->program_ = std::make_unique<testing::ChildProcess>(
        SCICALC_PROGRAM,
        std::vector<std::string>{"DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM=wayland",
                                 "WAYLAND_DISPLAY=" + run->compositor_->Socket().toStdString(),
                                 "XDG_RUNTIME_DIR=" + run->runtimeDir_.path().toStdString()},
        logFile.toStdString());
    if (run->program_->Pid() <= 0) {
        Reason() = "scicalc did not start: fork failed";
        return nullptr;
    }
    return run;
}

// The client goes before the compositor it is connected to. The runtime folder is a member, so it
// is destroyed after this body and outlives both.
ClientRun::~ClientRun() {
    program_.reset();
    compositor_.reset();
}

void ClientRun::EndCompositor() {
    // Qt's compositor leaves its clients connected when it goes; a crash
    // closes every connection with the process.
    if (auto* server = compositor_->findChild<QWaylandCompositor*>())
        for (QWaylandClient* client : server->clients())
            client->close();
    compositor_.reset();
}

std::optional<int> ClientRun::WaitForExit(int timeoutMs) {
    std::optional<int> code;
    // Each poll stores its answer in code, so a timeout leaves it empty and the result of WaitFor
    // is not needed.
    WaitFor([&] { return (code = program_->ExitCode()).has_value(); }, timeoutMs);
    return code;
}

std::string ClientRun::ProgramState() {
    const std::optional<int> code = program_->ExitCode();
    if (!code)
        return "the program still runs";
    if (*code > 128)
        return "the program was ended by signal " + std::to_string(*code - 128);
    return "the program ended with status " + std::to_string(*code);
}

} // namespace scicalc::wayland
