// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SwayPlacement.h"

#include "ui/WindowPlacement.h"
#include "ui/WindowSystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace scicalc {

namespace {

QRect RectOf(const QJsonValue& value) {
    const QJsonObject rect = value.toObject();
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                 rect.value("height").toInt());
}

void Collect(const QJsonObject& node, const QRect& workArea, SwayLayout& into) {
    QRect here = workArea;
    // sway keeps its scratchpad as a workspace "__i3_scratch" on an output
    // of its own that shows nothing.
    if (node.value("type").toString() == "workspace" &&
        !node.value("name").toString().startsWith("__i3")) {
        here = RectOf(node.value("rect"));
        into.workAreas.push_back(here);
    }
    // A container that shows a client's surface names the client's shell.
    if (node.contains("shell") && node.value("pid").toInteger() > 0) {
        SwayContainer window;
        window.id = node.value("id").toInteger();
        window.pid = node.value("pid").toInteger();
        window.title = node.value("name").toString();
        window.frame = RectOf(node.value("rect"));
        window.content = RectOf(node.value("window_rect")).translated(window.frame.topLeft());
        window.workArea = here;
        into.windows.push_back(window);
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(children).toArray())
            Collect(child.toObject(), here, into);
}

// The i3 IPC's message types the program sends.
constexpr std::uint32_t kRunCommand = 0, kGetTree = 4;
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
// A tree of a few hundred windows is well under a megabyte; more is taken
// for a reply of something other than sway.
constexpr std::uint32_t kLongestReply = 16u << 20;
// sway answers in a millisecond or two; it is asked from the user
// interface's thread, which must never wait long.
constexpr int kReplyTimeoutMs = 200;

class Deadline {
public:
    explicit Deadline(int ms)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    int Left() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end_ - std::chrono::steady_clock::now());
        return left.count() > 0 ? int(left.count()) : 0;
    }

private:
    std::chrono::steady_clock::time_point end_;
};

// Waits for fd to be ready for events, within the deadline.
bool Ready(int fd, short events, const Deadline& deadline) {
    for (;;) {
        pollfd poller{fd, events, 0};
        const int left = deadline.Left();
        if (left == 0)
            return false;
        const int got = poll(&poller, 1, left);
        if (got > 0)
            return (poller.revents & events) != 0;
        if (got == 0 || errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, const QByteArray& bytes, const Deadline& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (!Ready(fd, POLLOUT, deadline))
            return false;
        const ssize_t n =
            send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool ReceiveAll(int fd, char* into, std::size_t size, const Deadline& deadline) {
    std::size_t got = 0;
    while (got < size) {
        if (!Ready(fd, POLLIN, deadline))
            return false;
        const ssize_t n = recv(fd, into + got, size - got, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

// One message to sway and its reply's payload; empty when there is no
// sway to ask or it did not answer in time. The wire carries the numbers in
// the machine's own byte order.
std::optional<QByteArray> AskSway(std::uint32_t type, const QByteArray& payload) {
    const QByteArray path = qgetenv("SWAYSOCK");
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    const Deadline deadline(kReplyTimeoutMs);
    std::optional<QByteArray> reply;
    // A local socket connects at once or not at all, but for a listener
    // whose queue is full.
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EAGAIN)
        connected = Ready(fd, POLLOUT, deadline);
    if (connected) {
        const std::uint32_t header[2] = {std::uint32_t(payload.size()), type};
        QByteArray message(kMagic, sizeof kMagic);
        message.append(reinterpret_cast<const char*>(header), sizeof header);
        message.append(payload);
        char answer[kHeaderSize];
        std::uint32_t length = 0;
        if (SendAll(fd, message, deadline) && ReceiveAll(fd, answer, sizeof answer, deadline) &&
            std::memcmp(answer, kMagic, sizeof kMagic) == 0) {
            std::memcpy(&length, answer + sizeof kMagic, sizeof length);
            if (length <= kLongestReply) {
                QByteArray body(qsizetype(length), Qt::Uninitialized);
                if (ReceiveAll(fd, body.data(), length, deadline))
                    reply = body;
            }
        }
    }
    close(fd);
    return reply;
}

std::optional<SwayLayout> SwayTree() {
    const auto reply = AskSway(kGetTree, {});
    if (!reply)
        return std::nullopt;
    const QJsonDocument tree = QJsonDocument::fromJson(*reply);
    if (!tree.isObject())
        return std::nullopt;
    return ReadSwayLayout(tree.object());
}

void MoveSwayWindow(qint64 id, QPoint topLeft) {
    // "absolute": in the layout's pixels, as the tree gives every place,
    // rather than relative to the window's workspace.
    AskSway(kRunCommand, QString("[con_id=%1] move absolute position %2 px %3 px")
                             .arg(id)
                             .arg(topLeft.x())
                             .arg(topLeft.y())
                             .toUtf8());
}

bool UnderSway() {
    return OnWayland() && !qEnvironmentVariableIsEmpty("SWAYSOCK");
}

// Moves its window, at each showing, once sway has made the window's
// container; for the rule WhereLeft it also reads back, at each closing,
// where the window was left.
class SwayPlacer : public QObject {
public:
    enum class Rule { OverParent, WhereLeft };

    SwayPlacer(QWidget* window, Rule rule, QWidget* mainWindow, const QRect& mustShow)
        : QObject(window), window_(window), rule_(rule), mainWindow_(mainWindow),
          mustShow_(mustShow) {
        retry_.setSingleShot(true);
        retry_.setInterval(kRetryIntervalMs);
        connect(&retry_, &QTimer::timeout, this, &SwayPlacer::TryToPlace);
        // The window's QWindow is watched from its first showing, when Qt
        // has made it: asking for it earlier (winId()) would make the
        // parent's every child a native window of its own.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            Watch(window_->windowHandle());
            StartPlacing();
        }
        return false;
    }

private:
    // sway makes a window's container when the window first draws, a few
    // frames after Qt shows it; a second at most is waited for.
    static constexpr int kRetryIntervalMs = 20;
    static constexpr int kAttempts = 50;

    void Watch(QWindow* handle) {
        if (!handle || handle == handle_)
            return;
        handle_ = handle;
        // Emitted before Qt unmaps the window, while sway still shows it;
        // and again when the window is shown anew after being remade.
        connect(handle, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible) {
                StartPlacing();
            } else {
                retry_.stop();
                if (rule_ == Rule::WhereLeft)
                    RememberWhereLeft();
            }
        });
    }

    void StartPlacing() {
        attempts_ = 0;
        retry_.start();
    }

    QWidget* Parent() const {
        if (rule_ == Rule::WhereLeft)
            return mainWindow_;
        QWidget* owner = window_->parentWidget();
        return owner ? owner->window() : nullptr;
    }

    void TryToPlace() {
        QWidget* parent = Parent();
        if (!parent || !window_->isVisible())
            return;
        const auto layout = SwayTree();
        if (!layout)
            return; // no sway to ask: nothing more is tried for this showing
        const qint64 pid = QCoreApplication::applicationPid();
        const auto main =
            FindSwayWindow(layout->windows, pid, parent->windowTitle(), parent->size());
        const auto self = main ? FindSwayWindow(layout->windows, pid, window_->windowTitle(),
                                                std::nullopt, main->id)
                               : std::nullopt;
        if (!self) {
            if (++attempts_ < kAttempts)
                retry_.start();
            return;
        }
        id_ = self->id;
        MoveSwayWindow(self->id, PlaceFor(*self, *main, layout->workAreas));
    }

    QPoint PlaceFor(const SwayContainer& self, const SwayContainer& main,
                    const std::vector<QRect>& workAreas) const {
        if (rule_ == Rule::OverParent)
            return CentredOverParent(main.frame, self.frame.size(), main.workArea);
        // What must show, in the frame's coordinates.
        const QRect mustShow = mustShow_.translated(self.content.topLeft() - self.frame.topLeft());
        QPoint topLeft;
        QRect workArea = main.workArea;
        if (left_) {
            topLeft = *left_;
            workArea = WorkAreaHolding(workAreas, topLeft + mustShow.center(), main.workArea);
        } else {
            topLeft = WorkAreaCentre(main.workArea, self.frame.size());
        }
        return KeepPlaceInside(topLeft, mustShow, workArea);
    }

    void RememberWhereLeft() {
        if (id_ == 0)
            return; // never placed: sway's own place is not the program's
        if (const auto layout = SwayTree())
            for (const SwayContainer& window : layout->windows)
                if (window.id == id_)
                    left_ = window.frame.topLeft();
        id_ = 0;
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    Rule rule_;
    QPointer<QWidget> mainWindow_;
    QRect mustShow_;
    QTimer retry_;
    int attempts_ = 0;
    qint64 id_ = 0;
    std::optional<QPoint> left_;
};

void Attach(QWidget* window, SwayPlacer::Rule rule, QWidget* mainWindow, const QRect& mustShow) {
    if (!window || !UnderSway())
        return;
    new SwayPlacer(window, rule, mainWindow, mustShow);
}

} // namespace

SwayLayout ReadSwayLayout(const QJsonObject& tree) {
    SwayLayout layout;
    Collect(tree, QRect(), layout);
    return layout;
}

std::optional<SwayContainer> FindSwayWindow(const std::vector<SwayContainer>& windows, qint64 pid,
                                            const QString& title, std::optional<QSize> size,
                                            qint64 notId) {
    std::optional<SwayContainer> found;
    for (const SwayContainer& window : windows)
        if (window.pid == pid && window.title == title && window.id != notId &&
            (!size || window.content.size() == *size) && (!found || window.id > found->id))
            found = window;
    return found;
}

QPoint CentredOverParent(const QRect& parent, const QSize& frame, const QRect& workArea) {
    const QPoint centred = parent.topLeft() + QPoint((parent.width() - frame.width()) / 2,
                                                     (parent.height() - frame.height()) / 2);
    return KeepPlaceInside(centred, QRect(QPoint(0, 0), frame), workArea);
}

QRect WorkAreaHolding(const std::vector<QRect>& workAreas, QPoint point, const QRect& fallback) {
    for (const QRect& workArea : workAreas)
        if (workArea.contains(point))
            return workArea;
    return fallback;
}

void CentreOverParentOnSway(QWidget* box) {
    Attach(box, SwayPlacer::Rule::OverParent, nullptr, QRect());
}

void PlaceWhereLeftOnSway(QWidget* window, QWidget* mainWindow, const QRect& mustShow) {
    Attach(window, SwayPlacer::Rule::WhereLeft, mainWindow, mustShow);
}

} // namespace scicalc
