// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace scicalc::testing {

// The emulator's words are separated by spaces.
ProgramCommand::ProgramCommand(const std::string& program) {
    const std::string emulator = SCICALC_PROGRAM_EMULATOR;
    for (std::size_t start = 0; start < emulator.size();) {
        // After the last word find gives npos; clamping it to the size makes start pass the end
        // and stops the loop. Doubled spaces give end == start and add no word.
        const std::size_t end = std::min(emulator.find(' ', start), emulator.size());
        if (end > start)
            words_.push_back(emulator.substr(start, end - start));
        start = end + 1;
    }
    words_.push_back(program);
    // Pointers are taken only once words_ is complete, since growing the vector could move the
    // strings and their characters.
    for (std::string& word : words_)
        argv_.push_back(word.data());
    argv_.push_back(nullptr);
}

// Allows about two seconds (100 polls of 20 ms) after SIGTERM before SIGKILL. The guard matters
// because kill treats 0 and negative pids as process groups or every reachable process.
void StopChild(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

namespace {

// The test's own environment with the entries given applied. Made before
// the fork: between fork and exec the child of a process with threads may
// only make calls that take no lock, which rules out the allocator.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry)
        result.emplace_back(*entry);
    // Changes apply in order, so a later one for the same name wins. Matching on name plus "="
    // keeps "PATH" from removing "PATHS=...".
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(result, [&](const std::string& entry) {
            return entry.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (change.find('=') != std::string::npos)
            result.push_back(change);
    }
    return result;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                           const std::string& logFile) {
    const ProgramCommand command(program);
    std::vector<std::string> entries = ChangedEnvironment(environment);
    // Holds pointers into entries, which must therefore stay unchanged until execve.
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // Should the test itself die, the program goes with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execve(command.Argv()[0], command.Argv(), envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and stdio buffers inherited
        // from the test; the parent sees an ordinary exit code 127.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // Asking first avoids signalling a pid that has already been reaped and may have been reused.
    if (!ExitCode())
        StopChild(pid_);
}

std::optional<int> ChildProcess::ExitCode() {
    if (exitCode_ || pid_ <= 0)
        return exitCode_;
    int status = 0;
    // waitpid gives 0 while the child runs, leaving the result empty. A child ended by SIGKILL (9)
    // yields 137. Reaping works once, hence the stored code.
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
}

// Polls every 20 ms and checks at least once, even with a timeout of 0. The steady clock keeps the
// deadline unaffected by changes to the system time.
std::optional<int> ChildProcess::WaitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ExitCode()) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exitCode_;
}

} // namespace scicalc::testing
