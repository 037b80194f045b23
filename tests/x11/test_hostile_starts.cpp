// SPDX-License-Identifier: GPL-3.0-or-later
// Starts an unlucky user, a packager's test rig or a strict administrator
// might give the program, one row each: a limit, a variable or an argument,
// and what must follow. Either a working window (mapped, and ended by its
// own close icon) or one "scicalc: ..." line on standard error and exit
// status 1; never an abort, a crash, a hang or a window that cannot be
// closed. A row's line is checked for the words that carry its meaning,
// never for its whole spelling.
//
// Each run gets an environment of its own, with nothing inherited, and
// every wait is bounded.

#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>

namespace scicalc::x11 {
namespace {

using Clock = std::chrono::steady_clock;

enum class Outcome {
    Works,   // a window that maps and closes by its close icon
    Refuses, // one "scicalc: ..." line, status 1
};

struct HostileStart {
    std::string name = {};
    std::vector<std::string> environment = {}; // over the row's base environment
    std::vector<std::string> arguments = {};
    rlim_t descriptorLimit = 0; // RLIMIT_NOFILE; 0 leaves it
    rlim_t addressSpaceMiB = 0; // RLIMIT_AS; 0 leaves it
    int depth = 24;             // of the X server's screen
    bool display = true;        // DISPLAY names the row's X server
    Outcome outcome = Outcome::Works;
    // Words the line must contain, in any case; "a|b" accepts either.
    std::vector<std::string> lineSays = {};
    // A working start that must say nothing at all on its way up.
    bool quiet = false;
};

// A failing row is named by its name alone.
void PrintTo(const HostileStart& row, std::ostream* out) {
    *out << row.name;
}

std::vector<std::string> ManyArguments() {
    return std::vector<std::string>(20000, "argument");
}

// The table, one row a start. A row that refuses names the words its line
// must carry (the cause, and the value at fault where there is one).
const HostileStart kStarts[] = {
    {.name = "NoDisplayAtAll",
     .display = false,
     .outcome = Outcome::Refuses,
     .lineSays = {"display"}},
    {.name = "ADescriptorLimitThatLeavesEnough", .descriptorLimit = 64},
    {.name = "AnAddressSpaceLimitThatLeavesEnough", .addressSpaceMiB = 4096},
    {.name = "ALocaleThatDoesNotExist", .environment = {"LANG=xx_XX.UTF-8", "LC_ALL=xx_XX.UTF-8"}},
    {.name = "ALatinOneLocale", .environment = {"LANG=C", "LC_ALL=en_US.ISO-8859-1"}},
    {.name = "AHomeThatIsNotAFolder", .environment = {"HOME=/dev/null"}},
    {.name = "AHugeArgumentList", .arguments = ManyArguments()},
    {.name = "ASixteenBitScreen", .depth = 16},
    {.name = "AThirtyBitScreen", .depth = 30},
    {.name = "AScaleThatFits", .environment = {"QT_SCALE_FACTOR=2"}},

    // Platform names: refused with the names that would show the window.
    {.name = "AnUnknownPlatformName",
     .arguments = {"-platform", "junk"},
     .outcome = Outcome::Refuses,
     .lineSays = {"junk", "xcb"}},
    {.name = "AnEmptyPlatformName",
     .arguments = {"-platform", ""},
     .outcome = Outcome::Refuses,
     .lineSays = {"platform", "xcb"}},
    {.name = "APlatformListNamingNothing",
     .arguments = {"-platform", ";;;"},
     .outcome = Outcome::Refuses,
     .lineSays = {";;;", "xcb"}},
    {.name = "AnUnknownPlatformInTheEnvironment",
     .environment = {"QT_QPA_PLATFORM=junk"},
     .outcome = Outcome::Refuses,
     .lineSays = {"junk", "xcb"}},
    {.name = "AFramebufferPlatformWithoutItsDevice",
     .arguments = {"-platform", "eglfs"},
     .outcome = Outcome::Refuses,
     .lineSays = {"eglfs"}},

    // Descriptor limits: too few for a session is said as the limit.
    {.name = "FourDescriptors",
     .descriptorLimit = 4,
     .outcome = Outcome::Refuses,
     .lineSays = {"ulimit -n", "4"}},
    {.name = "SixDescriptors",
     .descriptorLimit = 6,
     .outcome = Outcome::Refuses,
     .lineSays = {"ulimit -n", "6"}},
    {.name = "EightDescriptors",
     .descriptorLimit = 8,
     .outcome = Outcome::Refuses,
     .lineSays = {"ulimit -n", "8"}},
    {.name = "TenDescriptors", .descriptorLimit = 10},

    // Address-space limits: no helper thread to fail, one arena for all.
    {.name = "An96MiBAddressSpace",
     .addressSpaceMiB = 96,
     .outcome = Outcome::Refuses,
     .lineSays = {"ulimit -v", "96"}},
    {.name = "A160MiBAddressSpace", .addressSpaceMiB = 160},
    {.name = "A192MiBAddressSpace", .addressSpaceMiB = 192},

    // Scales outside what a screen can show: dropped or clamped, with a
    // line, and the window works at a scale that fits.
    {.name = "ScaleFactorZero", .environment = {"QT_SCALE_FACTOR=0"}},
    {.name = "ScaleFactorNotANumber", .environment = {"QT_SCALE_FACTOR=nan"}},
    {.name = "ScaleFactorInfinite", .environment = {"QT_SCALE_FACTOR=inf"}},
    {.name = "ScaleFactorMinusInfinite", .environment = {"QT_SCALE_FACTOR=-inf"}},
    {.name = "ScaleFactorHuge", .environment = {"QT_SCALE_FACTOR=1e308"}},
    {.name = "ScaleFactorTiny", .environment = {"QT_SCALE_FACTOR=1e-300"}},
    {.name = "ScaleFactorATenThousandth", .environment = {"QT_SCALE_FACTOR=0.0001"}},
    {.name = "ScaleFactorNegative", .environment = {"QT_SCALE_FACTOR=-1"}},
    {.name = "ScaleFactorAThousand", .environment = {"QT_SCALE_FACTOR=1000"}},
    {.name = "ScaleFactorFifty", .environment = {"QT_SCALE_FACTOR=50"}},
    {.name = "ScaleFactorHalf", .environment = {"QT_SCALE_FACTOR=0.5"}},
    {.name = "ScaleFactorThreeQuarters", .environment = {"QT_SCALE_FACTOR=0.75"}},
    {.name = "FontDpiAHundredThousand", .environment = {"QT_FONT_DPI=100000"}},
    {.name = "FontDpiFiveThousand", .environment = {"QT_FONT_DPI=5000"}},
    {.name = "ScreenScaleFactorsAThousand", .environment = {"QT_SCREEN_SCALE_FACTORS=1000"}},
    {.name = "ScreenScaleFactorsTwenty", .environment = {"QT_SCREEN_SCALE_FACTORS=20"}},
    {.name = "AScaleAndAHalf", .environment = {"QT_SCALE_FACTOR=1.5"}, .quiet = true},

    // A screen Qt cannot paint on.
    {.name = "AnEightBitScreen",
     .depth = 8,
     .outcome = Outcome::Refuses,
     .lineSays = {"8-bit"}},

    // Quiet starts.
    {.name = "AnOrdinaryStart", .quiet = true},
    {.name = "AnEmptyRuntimeFolderVariable", .environment = {"XDG_RUNTIME_DIR="}, .quiet = true},
};

// Whether text contains word, in any case.
bool ContainsWord(const std::string& text, const std::string& word) {
    const auto lower = [](std::string s) {
        std::ranges::transform(s, s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    return lower(text).find(lower(word)) != std::string::npos;
}

bool SaysAnyOf(const std::string& line, const std::string& alternatives) {
    std::stringstream words(alternatives);
    for (std::string word; std::getline(words, word, '|');)
        if (ContainsWord(line, word))
            return true;
    return false;
}

// The program started for one row: its output in a file, its limits set
// between fork and exec.
class ProgramRun {
public:
    ProgramRun(const HostileStart& row, const std::vector<std::string>& environment,
               const std::string& log) {
        const ProgramCommand command(SCICALC_PROGRAM);
        std::vector<char*> argv;
        for (char* const* word = command.Argv(); *word != nullptr; ++word)
            argv.push_back(*word);
        for (const std::string& argument : row.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        started_ = Clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int devnull = open("/dev/null", O_RDONLY);
            dup2(devnull, 0);
            dup2(out, 1);
            dup2(out, 2);
            // Nothing of the test's own reaches the program.
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            if (row.descriptorLimit != 0) {
                const rlimit limit{row.descriptorLimit, row.descriptorLimit};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            if (row.addressSpaceMiB != 0) {
                const rlimit limit{row.addressSpaceMiB << 20, row.addressSpaceMiB << 20};
                setrlimit(RLIMIT_AS, &limit);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (out >= 0)
            close(out);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun() {
        if (!status_)
            testing::StopChild(pid_);
    }

    pid_t Pid() const { return pid_; }
    // The exit status (128 + the signal's number for a signal), once it has
    // ended within timeoutMs.
    std::optional<int> WaitForExit(int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!status_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                ended_ = Clock::now();
            } else if (Clock::now() > deadline) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return status_;
    }
    double SecondsToExit() const {
        return std::chrono::duration<double>(ended_ - started_).count();
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    Clock::time_point started_, ended_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Generous, for an emulated or loaded machine.
constexpr int kStartTimeoutMs = 30000;
constexpr int kCloseTimeoutMs = 10000;

class HostileStarts : public ::testing::TestWithParam<HostileStart> {};

TEST_P(HostileStarts, EndInAWorkingWindowOrOneLine) {
    const HostileStart& row = GetParam();
    const std::unique_ptr<XServer> server = XServer::Start(QSize(1280, 1024), row.depth);
    Display* const connection = server ? server->Connection() : nullptr;
    if (row.display && !connection)
        GTEST_SKIP() << "Xvfb is not installed or cannot give depth " << row.depth;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string home = folder.path().toStdString();
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + home,
                                            "XDG_RUNTIME_DIR=" + home};
    if (row.display)
        environment.push_back("DISPLAY=" + server->DisplayName());
    for (const std::string& entry : row.environment) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
        environment.push_back(entry);
    }
    const std::string log = home + "/output";
    ProgramRun run(row, environment, log);

    if (row.outcome == Outcome::Refuses) {
        const std::optional<int> status = run.WaitForExit(kStartTimeoutMs);
        const std::string output = ReadAll(log);
        ASSERT_TRUE(status) << "still running; it said: " << output;
        EXPECT_EQ(*status, 1) << output;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_TRUE(output.starts_with("scicalc: ")) << output;
        for (const std::string& word : row.lineSays)
            EXPECT_TRUE(SaysAnyOf(output, word)) << "no \"" << word << "\" in: " << output;
        return;
    }

    std::vector<TopWindow> windows;
    const bool mapped = WaitFor(
        [&] {
            if (run.WaitForExit(0))
                return true;
            windows = WindowsOf(connection, run.Pid());
            return !windows.empty();
        },
        kStartTimeoutMs);
    ASSERT_FALSE(run.WaitForExit(0)) << "ended at start; it said: " << ReadAll(log);
    ASSERT_TRUE(mapped) << "no window within " << kStartTimeoutMs
                        << " ms; it said: " << ReadAll(log);
    // The main window is the only one at start. Its close icon sits at the
    // same place in the skin at any scale: its centre, scaled as the
    // window's width is.
    const QRect window = windows.front().geometry;
    const double scale = window.width() / double(testing::kMainSize.width());
    ASSERT_TRUE(QRect(0, 0, 1280, 1024).contains(window)) << "beyond the screen";
    const QPoint closeIcon = window.topLeft() + QPoint(int(testing::kCloseIconCentre.x() * scale),
                                                       int(testing::kCloseIconCentre.y() * scale));
    Pointer pointer(connection);
    pointer.Click(closeIcon);
    const std::optional<int> status = run.WaitForExit(kCloseTimeoutMs);
    ASSERT_TRUE(status) << "the close icon did not end it; it said: " << ReadAll(log);
    EXPECT_EQ(*status, 0) << ReadAll(log);
    if (row.quiet) {
        EXPECT_EQ(ReadAll(log), "");
    }
}

// The rows a build can try. Under qemu's user-mode emulation a limit would
// be the emulator's own, not the program's; and the sanitizers reserve more
// address space for their shadow memory than any limit worth trying leaves,
// and need descriptors of their own (their check of a pointer's memory
// writes it into a pipe), so a limit the program works with is not one the
// sanitized program can: under it they report faults that are not there.
std::vector<HostileStart> RowsToTry() {
    const bool emulated =
        std::string(SCICALC_PROGRAM_EMULATOR).find_first_not_of(' ') != std::string::npos;
#if defined(__SANITIZE_ADDRESS__)
    const bool sanitized = true;
#else
    const bool sanitized = false;
#endif
    std::vector<HostileStart> rows;
    for (const HostileStart& row : kStarts) {
        if (emulated && (row.descriptorLimit != 0 || row.addressSpaceMiB != 0))
            continue;
        if (sanitized && (row.addressSpaceMiB != 0 ||
                          (row.descriptorLimit != 0 && row.outcome == Outcome::Works)))
            continue;
        // With a graphics device eglfs may well start, full screen.
        if (std::ranges::find(row.arguments, "eglfs") != row.arguments.end() &&
            access("/dev/dri", F_OK) == 0)
            continue;
        rows.push_back(row);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileStarts, ::testing::ValuesIn(RowsToTry()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace scicalc::x11
