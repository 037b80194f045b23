// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland/ClientRun.h"

#include <QFile>
#include <QLibraryInfo>

namespace scicalc::wayland {
namespace {

QString& Reason() {
    static QString reason;
    return reason;
}

bool& Missing() {
    static bool missing = false;
    return missing;
}

// In a cross build the program runs through the build's emulator, whose
// words are separated by spaces.
QStringList ProgramCommand() {
    QStringList words = QString(SCICALC_PROGRAM_EMULATOR).split(' ', Qt::SkipEmptyParts);
    words << SCICALC_PROGRAM;
    return words;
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

std::unique_ptr<ClientRun> ClientRun::Start(QSize output, int scale, const QString& logFile) {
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
    run->compositor_ = std::make_unique<TestCompositor>(output, scale);
    if (!run->compositor_->Started()) {
        Reason() = "the test compositor did not start";
        return nullptr;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("QT_SCALE_FACTOR");
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("WAYLAND_DISPLAY", run->compositor_->Socket());
    environment.insert("XDG_RUNTIME_DIR", run->runtimeDir_.path());
    run->program_.setProcessEnvironment(environment);
    run->program_.setProcessChannelMode(QProcess::MergedChannels);
    run->program_.setStandardOutputFile(logFile);
    const QStringList command = ProgramCommand();
    run->program_.start(command.first(), command.mid(1));
    if (!run->program_.waitForStarted(10000)) {
        Reason() = "scicalc did not start";
        return nullptr;
    }
    return run;
}

ClientRun::~ClientRun() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(5000);
    }
    compositor_.reset();
}

std::optional<int> ClientRun::WaitForExit(int timeoutMs) {
    if (!WaitFor([this] { return program_.state() == QProcess::NotRunning; }, timeoutMs))
        return std::nullopt;
    if (program_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return program_.exitCode();
}

} // namespace scicalc::wayland
