// scicalc started where no display can be reached: it must say so in one
// line and exit with status 1, never abort with Qt's advice to reinstall.
// Each run gets an environment of its own, with nothing inherited.

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scicalc::x11 {
namespace {

struct Run {
    int status = -1;    // the exit status, or 128 + the signal
    std::string output; // standard output and error together
};

Run RunProgram(const std::vector<std::string>& environment) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        execle(SCICALC_PROGRAM, SCICALC_PROGRAM, static_cast<char*>(nullptr), envp.data());
        _exit(127);
    }
    close(out[1]);
    Run run;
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

void ExpectOneLineAndStatusOne(const std::vector<std::string>& environment,
                               const std::string& line) {
    const Run run = RunProgram(environment);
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
                                  "\" (no X server there, or it refused the connection)" + kAdvice);
}

TEST(StartupFailures, AWaylandSocketThatDoesNotExist) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    ExpectOneLineAndStatusOne({kPath, "QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" + folder,
                               "WAYLAND_DISPLAY=wayland-7"},
                              "scicalc: cannot reach the Wayland compositor at \"" + folder +
                                  "/wayland-7\" (no such socket)" + kAdvice);
}

TEST(StartupFailures, AWaylandSessionWithNeitherServer) {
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
