// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DisplayProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#ifdef SCICALC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace scicalc {
namespace {

#ifdef SCICALC_HAVE_XCB
xcb_connection_t* probeConnection = nullptr;

void CloseProbeConnection() {
    if (probeConnection)
        xcb_disconnect(probeConnection);
    probeConnection = nullptr;
}

// libxcb writes the reason a server gives for refusing a client straight to
// standard error (an authorisation that is missing, say, as under sudo).
// Caught here, it becomes part of the one line instead of lines of its own.
// Nothing else runs meanwhile, so nothing else writes.
class CapturedStandardError {
public:
    CapturedStandardError() {
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0)
            dup2(pipe_[1], STDERR_FILENO);
    }
    ~CapturedStandardError() {
        Restore();
        for (int fd : pipe_)
            if (fd >= 0)
                close(fd);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Where standard error really goes meanwhile.
    int Saved() const { return saved_ >= 0 ? saved_ : STDERR_FILENO; }
    // Gives standard error back.
    void Restore() {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    // What was written, on one line.
    std::string Text() {
        Restore();
        std::string text;
        char buffer[256];
        ssize_t got;
        while (pipe_[0] >= 0 && (got = read(pipe_[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(got));
        std::replace(text.begin(), text.end(), '\n', ' ');
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

// What the timer's handler writes, and where; set before it is armed. The
// handler may only make calls that are safe in a signal handler, so the
// line is made in full beforehand.
std::string silentLine;
int silentLineFd = STDERR_FILENO;

extern "C" void OnSilentServer(int) {
    [[maybe_unused]] const ssize_t written =
        write(silentLineFd, silentLine.data(), silentLine.size());
    _exit(1);
}

// Arms a one-shot timer for the connection's wait (with its signal let
// through, should the program have been started with it blocked), and puts
// the previous timer, handler and signal mask back when the wait is over:
// a timer survives exec, so one may have come from whoever started us.
class SilenceTimer {
public:
    SilenceTimer() {
        struct sigaction action {};
        action.sa_handler = OnSilentServer;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &previousAction_);
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        sigprocmask(SIG_UNBLOCK, &alarm, &previousMask_);
        const auto ms = kDisplayProbeTimeout.count();
        const itimerval once{{0, 0}, {ms / 1000, (ms % 1000) * 1000}};
        setitimer(ITIMER_REAL, &once, &previousTimer_);
    }
    ~SilenceTimer() {
        setitimer(ITIMER_REAL, &previousTimer_, nullptr);
        sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
        sigaction(SIGALRM, &previousAction_, nullptr);
    }
    SilenceTimer(const SilenceTimer&) = delete;
    SilenceTimer& operator=(const SilenceTimer&) = delete;

private:
    struct sigaction previousAction_ {};
    sigset_t previousMask_{};
    itimerval previousTimer_{};
};

// Qt paints into true-colour images of 15 bits a pixel or more; on a
// screen without such a visual (an 8-bit one, say) its windows would stay
// black, as Qt has no paint engine for it. The screen's depth, where it
// has none, else 0.
int DepthWithoutTrueColour(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return 0; // libxcb has checked the screen already
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0;
         xcb_depth_next(&depths)) {
        if (depths.data->depth < 15)
            continue;
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                return 0;
    }
    return screens.data->root_depth;
}
#endif

// The wire format: every message is its object's id, then its size in bytes
// (header included) in the upper half and its opcode in the lower half of
// one word, then its arguments, all in the machine's own byte order. The
// client names its new objects itself, from 2 on; 1 is the display.
constexpr std::uint32_t kDisplay = 1, kRegistry = 2, kCallback = 3;
constexpr std::uint32_t kSyncRequest = 0, kGetRegistryRequest = 1;
constexpr std::uint32_t kDisplayError = 0, kDisplayDeleteId = 1;
constexpr std::uint32_t kRegistryGlobal = 0, kRegistryGlobalRemove = 1;
constexpr std::uint32_t kCallbackDone = 0;
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kLargestMessage = 4096; // libwayland's own limit

constexpr const char* kNotWayland = "it does not speak the Wayland protocol";

class Socket {
public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

void PutWord(std::vector<unsigned char>& bytes, std::uint32_t word) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&word);
    bytes.insert(bytes.end(), raw, raw + sizeof word);
}

std::uint32_t WordAt(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// wl_display.get_registry, then wl_display.sync: the callback's "done"
// comes after every global the registry announces.
std::vector<unsigned char> Requests() {
    std::vector<unsigned char> bytes;
    for (const auto& [opcode, newId] :
         {std::pair{kGetRegistryRequest, kRegistry}, std::pair{kSyncRequest, kCallback}}) {
        PutWord(bytes, kDisplay);
        PutWord(bytes, (12u << 16) | opcode);
        PutWord(bytes, newId);
    }
    return bytes;
}

// The interface name a wl_registry.global event announces, false when its
// arguments are not well-formed: name, string (its length with the
// terminator, then its bytes padded to a word), version.
bool GlobalInterface(const unsigned char* arguments, std::size_t size, std::string_view& name) {
    if (size < 12)
        return false;
    const std::uint32_t length = WordAt(arguments + 4);
    const std::size_t padded = (std::size_t(length) + 3) & ~std::size_t(3);
    if (length == 0 || 8 + padded + 4 != size || arguments[8 + length - 1] != '\0')
        return false;
    name = std::string_view(reinterpret_cast<const char*>(arguments + 8), length - 1);
    return true;
}

enum class Reading { Incomplete, Finished, Malformed, ProtocolError };

// Goes through the complete messages at the front of bytes, noting what the
// registry offers; removes them.
Reading ReadMessages(std::vector<unsigned char>& bytes, WaylandAnswer& answer) {
    std::size_t at = 0;
    Reading reading = Reading::Incomplete;
    while (reading == Reading::Incomplete && bytes.size() - at >= kHeaderBytes) {
        const std::uint32_t object = WordAt(&bytes[at]);
        const std::uint32_t sizeAndOpcode = WordAt(&bytes[at + 4]);
        const std::size_t size = sizeAndOpcode >> 16;
        const std::uint32_t opcode = sizeAndOpcode & 0xffff;
        if (size < kHeaderBytes || size % 4 != 0 || size > kLargestMessage)
            return Reading::Malformed;
        if (bytes.size() - at < size)
            break;
        const unsigned char* arguments = &bytes[at + kHeaderBytes];
        const std::size_t argumentBytes = size - kHeaderBytes;
        const bool oneWord = argumentBytes == 4;
        std::string_view interface;
        if (object == kDisplay && opcode == kDisplayError)
            reading = Reading::ProtocolError;
        else if (object == kRegistry && opcode == kRegistryGlobal &&
                 GlobalInterface(arguments, argumentBytes, interface))
            answer.offersXdgShell = answer.offersXdgShell || interface == "xdg_wm_base";
        else if (object == kCallback && opcode == kCallbackDone && oneWord)
            reading = Reading::Finished;
        else if (!(object == kDisplay && opcode == kDisplayDeleteId && oneWord) &&
                 !(object == kRegistry && opcode == kRegistryGlobalRemove && oneWord))
            return Reading::Malformed;
        at += size;
    }
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(at));
    return reading;
}

std::string ConnectProblem(int error) {
    switch (error) {
    case ENOENT:
        return "no such socket";
    case ECONNREFUSED:
        return "no compositor listens on it";
    case EAGAIN:
        return "it does not answer"; // its queue of connections is full
    default:
        return std::strerror(error);
    }
}

} // namespace

#ifdef SCICALC_HAVE_XCB
std::string ProbeX11Display(const std::string& name, const std::string& lineIfSilent) {
    CapturedStandardError output;
    silentLine = "scicalc: " + lineIfSilent + "\n";
    silentLineFd = output.Saved();
    // Asking for the screen makes libxcb check that the server has it: a
    // screen it lacks would otherwise abort the X11 platform.
    int screen = 0;
    xcb_connection_t* connection = nullptr;
    {
        const SilenceTimer timer;
        connection = xcb_connect(name.c_str(), &screen);
    }
    const std::string refusal = output.Text();
    const int error = xcb_connection_has_error(connection);
    if (const int depth = error == 0 ? DepthWithoutTrueColour(connection, screen) : 0) {
        xcb_disconnect(connection);
        return "its screen has " + std::to_string(depth) +
               "-bit colour, which Qt cannot draw in; it needs 15 bits or more";
    }
    if (error == 0) {
        CloseProbeConnection();
        probeConnection = connection;
        qAddPreRoutine(CloseProbeConnection);
        return {};
    }
    xcb_disconnect(connection);
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "no such screen there";
    default:
        if (!refusal.empty())
            return "the X server refused the connection: " + refusal;
        return "no X server there";
    }
}
#else
std::string ProbeX11Display(const std::string&, const std::string&) {
    return {}; // left to the platform to find out
}
#endif

WaylandAnswer AskWaylandCompositor(const std::string& socketPath,
                                   std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return {"the path is too long"};
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const Socket connection;
    if (connection.Fd() < 0)
        return {std::strerror(errno)};
    if (connect(connection.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {ConnectProblem(errno)};

    // Two requests of twelve bytes each fit in any fresh socket's buffer.
    const std::vector<unsigned char> requests = Requests();
    if (send(connection.Fd(), requests.data(), requests.size(), MSG_NOSIGNAL) !=
        ssize_t(requests.size()))
        return {"it closed the connection without answering"};

    WaylandAnswer answer;
    std::vector<unsigned char> received;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{connection.Fd(), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&readable, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {"it does not answer"};
        unsigned char chunk[4096];
        const ssize_t got = recv(connection.Fd(), chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return {"it closed the connection without answering"};
        received.insert(received.end(), chunk, chunk + got);
        switch (ReadMessages(received, answer)) {
        case Reading::Incomplete:
            break;
        case Reading::Finished:
            return answer;
        case Reading::Malformed:
            return {kNotWayland};
        case Reading::ProtocolError:
            return {"it refused the program's first requests"};
        }
    }
}

bool PluginOffersPlatform(const std::string& folder, const std::string& name) {
    if (access((folder + "/libq" + name + ".so").c_str(), F_OK) == 0)
        return true;
    // Reading a plugin's metadata does not load it.
    const QDir plugins(QString::fromStdString(folder));
    for (const QString& file : plugins.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        const QJsonObject meta = QPluginLoader(plugins.filePath(file)).metaData();
        const QJsonArray keys = meta.value(QStringLiteral("MetaData"))
                                    .toObject()
                                    .value(QStringLiteral("Keys"))
                                    .toArray();
        for (const auto& key : keys)
            if (key.toString().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace scicalc
