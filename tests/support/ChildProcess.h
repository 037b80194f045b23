// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program under test started as a child of the test: through the
// build's emulator in a cross build, with its output kept in a file, and
// ended with the test. Started with fork and exec rather than QProcess:
// Qt's process start asks the kernel for a clone that qemu's user-mode
// emulation refuses, and the cross builds run their tests under it.
//
// Compiled into each test program that uses it, whose definition of
// SCICALC_PROGRAM_EMULATOR says how the build runs its own programs.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace scicalc::testing {

// The command that runs program on this machine: the program alone, or in a
// cross build the emulator's words before it, since the kernel cannot run a
// foreign executable by itself (the tests themselves run under the emulator).
class ProgramCommand {
public:
    explicit ProgramCommand(const std::string& program);
    ProgramCommand(const ProgramCommand&) = delete;
    ProgramCommand& operator=(const ProgramCommand&) = delete;

    // For execv and execve: the words, then a null pointer.
    char* const* Argv() const { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

class ChildProcess {
public:
    // Runs program with the test's environment changed by the entries given
    // ("NAME=value" sets NAME, a bare "NAME" removes it); its standard
    // output and error go to logFile.
    ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                 const std::string& logFile);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends it, if it still runs: politely first, then for good.
    ~ChildProcess();

    pid_t Pid() const { return pid_; }
    // Empty while it runs; once it has ended, its exit code (128 + the
    // signal's number when a signal ended it).
    std::optional<int> ExitCode();
    // The exit code once it has ended within timeoutMs; empty otherwise.
    std::optional<int> WaitForExit(int timeoutMs);

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Ends a child: politely first, then for good; always reaps it.
void StopChild(pid_t pid);

} // namespace scicalc::testing
