// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc started where no display can be reached: it must say so in one
// line and exit with status 1, never abort with Qt's advice to reinstall.
// Each run gets an environment of its own, with nothing inherited.

#include "support/WaylandStandIn.h"
#include "x11/XSession.h"

#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scicalc::x11 {
namespace {

struct ProgramRun {
    int status = -1;    // the exit status, or 128 + the signal
    std::string output; // standard output and error together
};

ProgramRun RunProgram(const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments = {}) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const ProgramCommand command(SCICALC_PROGRAM);
    std::vector<char*> argv;
    for (char* const* word = command.Argv(); *word != nullptr; ++word)
        argv.push_back(*word);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    ProgramRun run;
    char buffer[512];
    pollfd readable{out[0], POLLIN, 0};
    // Long enough for a program that would start its window after all.
    while (poll(&readable, 1, 20000) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.output.append(buffer, std::size_t(got));
    }
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A display number nobody serves: no socket and no lock file for it.
std::string UnusedDisplay() {
    for (int number = 4173;; ++number) {
        struct stat info;
        const std::string n = std::to_string(number);
        if (stat(("/tmp/.X11-unix/X" + n).c_str(), &info) != 0 &&
            stat(("/tmp/.X" + n + "-lock").c_str(), &info) != 0)
            return ":" + n;
    }
}

// An X authority file with one cookie for every display.
void WriteAuthority(const std::string& path) {
    std::string entry;
    const auto field = [&entry](const std::string& bytes) {
        entry += char(bytes.size() >> 8);
        entry += char(bytes.size() & 0xff);
        entry += bytes;
    };
    entry += "\xff\xff"; // FamilyWild
    field("");           // any address
    field("");           // any display number
    field("MIT-MAGIC-COOKIE-1");
    field("0123456789abcdef");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(entry.data(), 1, entry.size(), file);
    std::fclose(file);
}

// Xvfb that lets in only the clients with the cookie in authority; its
// display name, and its process to stop.
struct GuardedServer {
    pid_t pid = -1;
    std::string name;
    ~GuardedServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
void StartGuardedServer(GuardedServer& server, const std::string& authority) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    server.pid = fork();
    if (server.pid == 0) {
        close(ready[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(ready[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-auth", authority.c_str(),
              "-nolisten", "tcp", "-noreset", "-screen", "0", "64x64x24",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char c;
    std::string number;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    server.name = ":" + number;
}

void ExpectOneLineAndStatusOne(const std::vector<std::string>& environment, const std::string& line,
                               const std::vector<std::string>& arguments = {}) {
    const ProgramRun run = RunProgram(environment, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, line + "\n");
    EXPECT_EQ(run.output.find("Reinstalling"), std::string::npos);
}

const std::string kPath = "PATH=/usr/bin:/bin";
const std::string kAdvice = "; run it inside a graphical session";

TEST(StartupFailures, NoDisplayAtAll) {
    ExpectOneLineAndStatusOne({kPath},
                              "scicalc: no display to open (DISPLAY is not set)" + kAdvice);
}

TEST(StartupFailures, ADisplayNumberNobodyServes) {
    const std::string display = UnusedDisplay();
    ExpectOneLineAndStatusOne({kPath, "DISPLAY=" + display},
                              "scicalc: cannot open the display \"" + display +
                                  "\" (no X server there)" + kAdvice);
}

TEST(StartupFailures, AnXServerThatRefusesUs) {
    // As under sudo: the server wants a cookie the program does not have.
    // The reason is the server's own; it must come within the one line.
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string authority = folder.path().toStdString() + "/authority";
    WriteAuthority(authority);
    GuardedServer server;
    StartGuardedServer(server, authority);
    const ProgramRun run = RunProgram(
        {kPath, "DISPLAY=" + server.name, "XAUTHORITY=" + folder.path().toStdString() + "/none"});
    EXPECT_EQ(run.status, 1);
    const std::string start = "scicalc: cannot open the display \"" + server.name +
                              "\" (the X server refused the connection: ";
    EXPECT_EQ(run.output.substr(0, start.size()), start) << run.output;
    EXPECT_TRUE(run.output.ends_with(")" + kAdvice + "\n")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(StartupFailures, AScreenTheServerDoesNotHave) {
    // The server answers, but has one screen only.
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string authority = folder.path().toStdString() + "/authority";
    WriteAuthority(authority);
    GuardedServer server;
    StartGuardedServer(server, authority);
    struct Case {
        const char* name;
        std::string display;
        std::vector<std::string> arguments;
        std::string shown;
    };
    const Case cases[] = {
        {"in DISPLAY", server.name + ".7", {}, server.name + ".7"},
        {"on the command line, over a good DISPLAY",
         server.name,
         {"-display", server.name + ".3"},
         server.name + ".3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOneLineAndStatusOne({kPath, "XAUTHORITY=" + authority, "DISPLAY=" + c.display},
                                  "scicalc: cannot open the display \"" + c.shown +
                                      "\" (no such screen there)" + kAdvice,
                                  c.arguments);
    }
}

TEST(StartupFailures, AStoppedXServer) {
    // It accepts the connection (the kernel does that for it) and then
    // never answers; the program must not wait with it for ever.
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string authority = folder.path().toStdString() + "/authority";
    WriteAuthority(authority);
    GuardedServer server;
    StartGuardedServer(server, authority);
    ASSERT_EQ(kill(server.pid, SIGSTOP), 0);
    const ProgramRun run = RunProgram({kPath, "DISPLAY=" + server.name, "XAUTHORITY=" + authority});
    kill(server.pid, SIGCONT);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "scicalc: cannot open the display \"" + server.name +
                              "\" (the X server does not answer)" + kAdvice + "\n");
}

TEST(StartupFailures, AWaylandSocketThatSaysNothing) {
    // A compositor that hangs, or a program that is no compositor: it takes
    // the connection and never answers. In a Wayland session without X11,
    // the program says so after a bounded wait.
    if (!wayland::QtWaylandPluginInstalled())
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    const wayland::StandIn silent(wayland::Answering({}));
    ExpectOneLineAndStatusOne({kPath, "XDG_RUNTIME_DIR=" + silent.Folder(),
                               "WAYLAND_DISPLAY=" + wayland::StandIn::Name()},
                              "scicalc: cannot reach the Wayland compositor at \"" + silent.Path() +
                                  "\" (it does not answer)" + kAdvice);
}

TEST(StartupFailures, AWaylandSocketThatDoesNotExist) {
    if (!wayland::QtWaylandPluginInstalled())
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    ExpectOneLineAndStatusOne({kPath, "QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" + folder,
                               "WAYLAND_DISPLAY=wayland-7"},
                              "scicalc: cannot reach the Wayland compositor at \"" + folder +
                                  "/wayland-7\" (no such socket)" + kAdvice);
}

TEST(StartupFailures, AWaylandSessionWithNeitherServer) {
    if (!wayland::QtWaylandPluginInstalled())
        GTEST_SKIP() << "Qt's Wayland plugin is not installed";
    // What a Wayland login whose compositor has gone looks like: the
    // program would try Wayland, then X11, and finds neither.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    ExpectOneLineAndStatusOne({kPath, "XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=" + folder},
                              "scicalc: cannot reach the Wayland compositor at \"" + folder +
                                  "/wayland-0\" (no such socket)" + kAdvice);
}

} // namespace
} // namespace scicalc::x11
