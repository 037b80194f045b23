// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktops/SwaySession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace scicalc::desktops {
namespace {

const char* const kSway = "/usr/bin/sway";

QString& Reason() {
    static QString reason;
    return reason;
}

bool& Missing() {
    static bool missing = false;
    return missing;
}

// The i3 IPC's message types used here.
constexpr std::uint32_t kRunCommand = 0, kGetTree = 4, kGetVersion = 7;

// sway's configuration: its defaults (title bars and borders on floating
// windows included, as a user's sway has them) but for what a test needs.
QByteArray Configuration(QSize outputSize, const QString& scale) {
    const double factor = scale.toDouble();
    const QSize mode(qRound(outputSize.width() * factor), qRound(outputSize.height() * factor));
    return QString("xwayland disable\n"
                   "output HEADLESS-1 mode %1x%2 position 0 0 scale %3\n"
                   // No idle blanking, no bar: nothing but the windows.
                   "bar {\n mode invisible\n}\n")
        .arg(mode.width())
        .arg(mode.height())
        .arg(scale)
        .toUtf8();
}

// The first entry of folder whose name begins with prefix and ends with
// suffix, or "".
std::string EntryLike(const std::string& folder, const QString& prefix, const QString& suffix) {
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::System))
        if (name.startsWith(prefix) && name.endsWith(suffix) && !name.endsWith(".lock"))
            return name.toStdString();
    return "";
}

// The environment a process needs to be a Wayland client of this sway.
std::vector<std::string> ClientEnvironment(const std::string& runtime, const std::string& socket) {
    return {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime, "WAYLAND_DISPLAY=" + socket};
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

QString SwaySession::WhyNot() {
    return Reason();
}

bool SwaySession::NotInstalledHere() {
    return Missing();
}

QString SwaySession::LogTail() const {
    QFile file(LogPath());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().right(3000));
}

QString SwaySession::LogPath() const {
    return QString::fromStdString(base_.path().toStdString() + "/sway.log");
}

std::unique_ptr<SwaySession> SwaySession::Start(QSize outputSize, const QString& scale) {
    if (access(kSway, X_OK) != 0) {
        Reason() = "sway is not installed";
        Missing() = true;
        return nullptr;
    }
    std::unique_ptr<SwaySession> session(new SwaySession);
    if (!session->base_.isValid()) {
        Reason() = "no temporary folder";
        return nullptr;
    }
    const std::string base = session->base_.path().toStdString();
    session->swayDir_ = base + "/sway";
    session->clientDir_ = base + "/client";
    // A runtime folder must belong to its user and be private to it.
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (uid == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            Reason() = "there is no user nobody to run sway as";
            return nullptr;
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        // sway, as nobody, reads its configuration and writes its log here.
        chmod(base.c_str(), 0755);
    }
    for (const std::string& folder : {session->swayDir_, session->clientDir_})
        mkdir(folder.c_str(), 0700);
    if (chown(session->swayDir_.c_str(), uid, gid) != 0) {
        Reason() = "cannot give sway its runtime folder";
        return nullptr;
    }
    const std::string config = base + "/config";
    {
        QFile file(QString::fromStdString(config));
        if (!file.open(QIODevice::WriteOnly) || file.write(Configuration(outputSize, scale)) < 0) {
            Reason() = "cannot write sway's configuration";
            return nullptr;
        }
    }
    const std::string log = base + "/sway.log";
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd >= 0 && uid != geteuid() && fchown(logFd, uid, gid) != 0) {
        Reason() = "cannot give sway its log";
        return nullptr;
    }

    // Everything the child needs is made before the fork: a child of a
    // process with threads may only make calls that take no lock.
    std::vector<std::string> environment = {
        "PATH=/usr/bin:/bin", "HOME=" + session->swayDir_, "XDG_RUNTIME_DIR=" + session->swayDir_,
        "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
        // Fontconfig's cache is not writable for nobody; the title bars are
        // drawn all the same.
        "XDG_CACHE_HOME=" + session->swayDir_};
    std::vector<std::string> words = {"sway", "--config", config};
    std::vector<char*> envp = Pointers(environment), argv = Pointers(words);
    const bool dropPrivileges = uid != geteuid();
    const std::string home = session->swayDir_;
    const pid_t parent = getpid();
    session->pid_ = fork();
    if (session->pid_ == 0) {
        // Its own process group, so that the end of the test ends sway and
        // whatever it started with it.
        setsid();
        if (logFd >= 0) {
            dup2(logFd, 1);
            dup2(logFd, 2);
        }
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        if (dropPrivileges && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        // Set after the change of user, which clears it; should the test
        // die, sway goes with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(125);
        if (chdir(home.c_str()) != 0)
            _exit(124);
        execve(kSway, argv.data(), envp.data());
        _exit(127);
    }
    if (logFd >= 0)
        close(logFd);
    if (session->pid_ < 0) {
        Reason() = "fork failed";
        return nullptr;
    }

    // sway is up once both of its sockets are there and its IPC answers.
    const bool up = WaitFor(
        [&] {
            if (!session->Running())
                return true;
            session->socketName_ = EntryLike(session->swayDir_, "wayland-", "");
            const std::string ipc = EntryLike(session->swayDir_, "sway-ipc.", ".sock");
            if (session->socketName_.empty() || ipc.empty())
                return false;
            session->ipcPath_ = session->swayDir_ + "/" + ipc;
            return session->Ask(kGetVersion, {}).has_value();
        },
        20000);
    if (!up || !session->Running()) {
        Reason() = "sway did not come up: " + session->LogTail();
        return nullptr;
    }
    const auto version = session->Ask(kGetVersion, {});
    const QJsonObject answer = QJsonDocument::fromJson(*version).object();
    session->version_ =
        QString("%1.%2").arg(answer.value("major").toInt()).arg(answer.value("minor").toInt());
    // The client's runtime folder holds a link to sway's socket.
    const std::string link = session->clientDir_ + "/" + session->socketName_;
    if (symlink(session->SocketPath().c_str(), link.c_str()) != 0) {
        Reason() = "cannot link sway's socket";
        return nullptr;
    }
    return session;
}

SwaySession::~SwaySession() {
    if (!keptLog_.isEmpty()) {
        QFile::remove(keptLog_);
        QFile::copy(LogPath(), keptLog_);
    }
    if (pid_ <= 0)
        return;
    kill(-pid_, SIGTERM);
    const bool ended = WaitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5000);
    if (!ended) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Anything of its group still there.
    kill(-pid_, SIGKILL);
}

bool SwaySession::Running() {
    if (pid_ <= 0)
        return false;
    return waitpid(pid_, nullptr, WNOHANG) == 0;
}

std::optional<QByteArray> SwaySession::Ask(std::uint32_t type, const QByteArray& payload) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", ipcPath_.c_str());
    std::optional<QByteArray> reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        QByteArray message("i3-ipc");
        const std::uint32_t header[2] = {std::uint32_t(payload.size()), type};
        message.append(reinterpret_cast<const char*>(header), sizeof header);
        message.append(payload);
        if (send(fd, message.constData(), std::size_t(message.size()), MSG_NOSIGNAL) ==
            message.size()) {
            QByteArray received;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            constexpr int kHeader = 14;
            for (;;) {
                if (received.size() >= kHeader) {
                    std::uint32_t length;
                    std::memcpy(&length, received.constData() + 6, 4);
                    if (received.size() >= kHeader + qsizetype(length)) {
                        reply = received.mid(kHeader, length);
                        break;
                    }
                }
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                pollfd poller{fd, POLLIN, 0};
                if (left.count() <= 0 || poll(&poller, 1, int(left.count())) <= 0)
                    break;
                char chunk[65536];
                const ssize_t got = read(fd, chunk, sizeof chunk);
                if (got <= 0)
                    break;
                received.append(chunk, got);
            }
        }
    }
    close(fd);
    return reply;
}

QString SwaySession::Command(const QString& command) {
    const auto reply = Ask(kRunCommand, command.toUtf8());
    if (!reply)
        return "sway did not answer";
    for (const QJsonValue& result : QJsonDocument::fromJson(*reply).array())
        if (!result.toObject().value("success").toBool())
            return result.toObject().value("error").toString("failed");
    return "";
}

std::optional<QJsonObject> SwaySession::Tree() {
    const auto reply = Ask(kGetTree, {});
    if (!reply)
        return std::nullopt;
    return QJsonDocument::fromJson(*reply).object();
}

namespace {

QRect RectOf(const QJsonValue& value) {
    const QJsonObject rect = value.toObject();
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                 rect.value("height").toInt());
}

void Collect(const QJsonObject& node, std::vector<SwayWindow>& windows) {
    if (node.contains("shell")) {
        SwayWindow window;
        window.id = node.value("id").toInteger();
        window.title = node.value("name").toString();
        window.appId = node.value("app_id").toString();
        window.shell = node.value("shell").toString();
        window.frame = RectOf(node.value("rect"));
        const QRect inner = RectOf(node.value("window_rect"));
        window.content = inner.translated(window.frame.topLeft());
        window.visible = node.value("visible").toBool();
        window.focused = node.value("focused").toBool();
        window.pid = node.value("pid").toInteger();
        windows.push_back(window);
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(children).toArray())
            Collect(child.toObject(), windows);
}

} // namespace

std::vector<SwayWindow> SwaySession::Windows() {
    std::vector<SwayWindow> windows;
    if (const auto tree = Tree())
        Collect(*tree, windows);
    return windows;
}

std::optional<QByteArray> SwaySession::RunClientTool(const std::vector<std::string>& words,
                                                     int timeoutMs) {
    std::vector<std::string> environment = ClientEnvironment(clientDir_, socketName_);
    std::vector<std::string> command = words;
    std::vector<char*> envp = Pointers(environment), argv = Pointers(command);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], 1);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output[1]);
    QByteArray received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poller{output[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&poller, 1, int(left.count())) <= 0) {
            timedOut = true;
            break;
        }
        char chunk[65536];
        const ssize_t got = read(output[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        received.append(chunk, got);
    }
    close(output[0]);
    // A tool that closed its output but lingers is not waited for either.
    int status = 0;
    if (timedOut || !WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 2000)) {
        timedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return received;
}

} // namespace scicalc::desktops
