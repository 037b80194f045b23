// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktops/MutterSession.h"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
// Last: Xlib's macros (None, Bool) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace scicalc::desktops {

using x11::WaitFor;

HostProcess::HostProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const std::string& logFile) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    for (const std::string& change : environment) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
        if (change.find('=') != std::string::npos)
            variables.push_back(change);
    }
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (std::string& w : words)
        args.push_back(w.data());
    args.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM); // should the test die, its servers go too
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    if (pid_ > 0)
        setpgid(pid_, pid_); // as the child does, whichever runs first
}

bool HostProcess::Running() {
    if (pid_ <= 0 || exitCode_ >= 0)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int HostProcess::WaitForExit(int timeoutMs) {
    WaitFor([this] { return !Running(); }, timeoutMs);
    return exitCode_;
}

HostProcess::~HostProcess() {
    if (pid_ <= 0)
        return;
    // The group: dbus-run-session's bus and mutter beside it.
    kill(-pid_, SIGTERM);
    if (!WaitFor([this] { return !Running(); }, 5000)) {
        kill(-pid_, SIGKILL);
        WaitFor([this] { return !Running(); }, 5000);
    }
    kill(-pid_, SIGKILL); // what the group's leader left behind
}

bool Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

namespace {

// mutter's window on the Xvfb: the root's mapped child at its top-left
// corner; its size, or an empty one while there is none.
QSize OutputWindowSize(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return QSize();
    QSize size;
    for (unsigned i = 0; i < count && size.isEmpty(); ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.x == 0 && attributes.y == 0)
            size = QSize(attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return size;
}

} // namespace

std::unique_ptr<MutterSession> MutterSession::Start(QSize outputPixels, double scale,
                                                    const std::string& logFolder,
                                                    std::string* whyNot) {
    for (const char* program : {"mutter", "dbus-run-session", "Xvfb"})
        if (!Installed(program)) {
            *whyNot = std::string(program) + " is not installed";
            return nullptr;
        }
    std::unique_ptr<MutterSession> session(new MutterSession);
    session->output_ = outputPixels;
    session->scale_ = scale;
    // A little larger than the output, so the pointer can leave it.
    session->server_ = x11::XServer::Start(outputPixels + QSize(64, 64));
    if (!session->server_) {
        *whyNot = "Xvfb did not start";
        return nullptr;
    }
    session->pointer_ = x11::Pointer(session->server_->Connection());

    char folder[] = "/tmp/scicalc-mutter-XXXXXX";
    if (!mkdtemp(folder)) {
        *whyNot = "no runtime folder";
        return nullptr;
    }
    session->runtimeDir_ = folder; // mkdtemp makes it 0700, as a runtime folder must be
    session->socket_ = "wayland-scicalc";
    // GLib's settings in a key file there: the defaults, but for fractional
    // scaling where the scale asks for it.
    const std::string settings = session->runtimeDir_ + "/config/glib-2.0/settings";
    std::filesystem::create_directories(settings);
    {
        std::ofstream keyfile(settings + "/keyfile");
        if (scale != std::floor(scale))
            keyfile << "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n";
    }
    std::ostringstream scaleText;
    scaleText << scale;

    const std::string mode =
        std::to_string(outputPixels.width()) + "x" + std::to_string(outputPixels.height());
    session->mutter_ = std::make_unique<HostProcess>(
        std::vector<std::string>{"dbus-run-session", "--", "mutter", "--nested", "--wayland",
                                 "--no-x11", "--wayland-display=" + session->socket_},
        std::vector<std::string>{
            "DISPLAY=" + session->server_->DisplayName(), "XDG_RUNTIME_DIR=" + session->runtimeDir_,
            "XDG_CONFIG_HOME=" + session->runtimeDir_ + "/config", "GSETTINGS_BACKEND=keyfile",
            // The nested output: its size, and its scale.
            "MUTTER_DEBUG_DUMMY_MODE_SPECS=" + mode,
            "MUTTER_DEBUG_DUMMY_MONITOR_SCALES=" + scaleText.str(), "WAYLAND_DISPLAY",
            "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
            "DBUS_SESSION_BUS_ADDRESS"},
        logFolder + "/mutter.log");
    Display* display = session->server_->Connection();
    const bool up = WaitFor(
        [&] {
            return !session->mutter_->Running() ||
                   (!(session->screen_ = OutputWindowSize(display)).isEmpty() &&
                    std::filesystem::exists(session->runtimeDir_ + "/" + session->socket_));
        },
        30000);
    if (!up || !session->mutter_->Running()) {
        *whyNot = "mutter did not come up (see " + logFolder + "/mutter.log)";
        return nullptr;
    }
    session->ParkPointer();
    return session;
}

MutterSession::~MutterSession() {
    mutter_.reset();
    server_.reset();
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
}

std::vector<std::string> MutterSession::ClientEnvironment() const {
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtimeDir_,
            "QT_QPA_PLATFORM=wayland",    "DISPLAY",
            "XDG_SESSION_TYPE=wayland",   "QT_SCALE_FACTOR",
            "QT_SCREEN_SCALE_FACTORS",    "QT_AUTO_SCREEN_SCALE_FACTOR"};
}

QRect MutterSession::ParkedCursorArea() const {
    // Room for the largest cursor mutter draws (48 pixels at scale 2) on
    // either side of its hot spot.
    const int side = 32 * int(std::ceil(ScreenScale()));
    return QRect(ParkingPlace() - QPoint(side, side), ParkingPlace() + QPoint(side, side)) &
           QRect(QPoint(0, 0), screen_);
}

QPoint MutterSession::ParkingPlace() const {
    return QPoint(screen_.width() - 4, screen_.height() - 4);
}

QImage MutterSession::Screen() const {
    QImage screen = x11::GrabScreen(server_->Connection(), QRect(QPoint(0, 0), screen_));
    // The cursor at its parking place is not always the same picture: once
    // the pointer has left a client's window, mutter sometimes goes on
    // showing the cursor that client last set there instead of its own
    // arrow, depending on how the client's late cursor request and the
    // pointer's leaving meet. Blanked alike in every grab, it is never
    // taken for a window.
    if (!screen.isNull())
        QPainter(&screen).fillRect(ParkedCursorArea(), Qt::black);
    return screen;
}

QImage MutterSession::SettledScreen(int timeoutMs) const {
    QImage last = Screen();
    QImage settled;
    WaitFor(
        [&] {
            QThread::msleep(150);
            QImage now = Screen();
            const bool same = ChangedArea(last, now).isEmpty();
            last = std::move(now);
            if (same)
                settled = last;
            return same;
        },
        timeoutMs);
    return settled.isNull() ? last : settled;
}

void MutterSession::ParkPointer() {
    // The output's bottom-right corner; mutter keeps drawing its cursor
    // where the pointer last was on its output.
    pointer_.MoveTo(ParkingPlace());
    QThread::msleep(100);
}

void MutterSession::TypeKey(unsigned long keysym, const std::vector<unsigned long>& modifiers) {
    Display* display = server_->Connection();
    auto send = [&](unsigned long sym, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down ? True : False,
                          CurrentTime);
        XSync(display, False);
        QThread::msleep(30);
    };
    for (unsigned long modifier : modifiers)
        send(modifier, true);
    send(keysym, true);
    send(keysym, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        send(*it, false);
}

QRect ChangedArea(const QImage& before, const QImage& image, const QRect& area) {
    // mutter's background differs between frames by a few levels; a window
    // differs from it by far more.
    constexpr int kNoise = 24;
    const QRect within = (area.isNull() ? image.rect() : area) & image.rect() & before.rect();
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = a[x], q = b[x];
            if (std::abs(qRed(p) - qRed(q)) > kNoise || std::abs(qGreen(p) - qGreen(q)) > kNoise ||
                std::abs(qBlue(p) - qBlue(q)) > kNoise) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace scicalc::desktops
