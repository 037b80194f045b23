// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of scicalc as a native Wayland client of a test compositor: a
// private runtime folder for the socket, the compositor, and the program
// started on it with the Wayland platform asked for explicitly.

#include "support/ChildProcess.h"
#include "wayland/TestCompositor.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

namespace scicalc::wayland {

class ClientRun {
public:
    // Empty when the run could not be made; WhyNot() says why, and
    // NotInstalledHere() whether that is a package this machine lacks (the
    // tests then report Skipped) rather than a fault (they fail).
    // fractional: the compositor offers the fractional scale protocol.
    static std::unique_ptr<ClientRun> Start(QSize output, int scale, const QString& logFile,
                                            bool fractional = false);
    static QString WhyNot();
    static bool NotInstalledHere();
    ~ClientRun();

    TestCompositor& Compositor() { return *compositor_; }
    // Ends the compositor while the program runs, as a compositor that
    // crashes does: the program's connection closes under it.
    void EndCompositor();
    // The exit code once the program has ended within timeoutMs.
    std::optional<int> WaitForExit(int timeoutMs);
    // For a failure's message: whether the program still runs, or how it
    // ended (a crash shows as a signal and leaves the log empty).
    std::string ProgramState();

private:
    ClientRun() = default;
    QTemporaryDir runtimeDir_;
    std::unique_ptr<TestCompositor> compositor_;
    std::unique_ptr<testing::ChildProcess> program_;
};

} // namespace scicalc::wayland
