// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sway, the real compositor, started by a test on its headless back end
// with the software renderer: one output of a fixed size and scale, no
// XWayland, no input devices of its own (VirtualInput brings them), a
// configuration and a runtime folder of its own. sway refuses to run as
// root, so a test running as root starts it as the unprivileged "nobody";
// the client under test and the tools the test runs connect through a
// runtime folder of their own that holds a link to sway's socket.
//
// What the test learns of the desktop it asks sway itself, through sway's
// IPC socket (the i3 IPC protocol: a magic string, the payload's length
// and type, the payload): the tree of windows with their places, and its
// commands. Every wait is bounded; the destructor ends sway's whole
// process group, whatever state the test left it in.

#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace scicalc::desktops {

// Polls condition every 20 ms until it holds or timeoutMs have passed.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// One window as sway's tree shows it.
struct SwayWindow {
    qint64 id = 0;
    QString title, appId, shell; // shell: "xdg_shell" or "xwayland"
    QRect frame;                 // with sway's border and title bar, if any
    QRect content;               // the client's own surface, in layout pixels
    bool visible = false, focused = false;
    qint64 pid = 0;
};

class SwaySession {
public:
    // Starts sway with one output of outputSize logical pixels at scale
    // (its mode is that times the scale, in device pixels). Empty, with
    // WhyNot() saying why, when sway could not be started or did not come
    // up; NotInstalledHere() says whether it is simply not installed.
    static std::unique_ptr<SwaySession> Start(QSize outputSize, const QString& scale);
    static QString WhyNot();
    static bool NotInstalledHere();
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // The sway release this is ("1.7", "1.10.1"), from its IPC.
    QString Version() const { return version_; }
    // sway's Wayland socket, for a client of the test itself.
    std::string SocketPath() const { return swayDir_ + "/" + socketName_; }
    // For a client's XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    std::string ClientRuntimeDir() const { return clientDir_; }
    std::string SocketName() const { return socketName_; }
    // sway's IPC socket, for a client's SWAYSOCK.
    std::string IpcPath() const { return ipcPath_; }
    QString LogPath() const;
    // The end of sway's log, for a failure's message.
    QString LogTail() const;
    // Where sway's log is copied when the session ends.
    void KeepLogAt(const QString& path) { keptLog_ = path; }

    // Runs a sway command; its error, or "" when sway carried it out.
    QString Command(const QString& command);
    std::optional<QJsonObject> Tree();
    std::vector<SwayWindow> Windows();
    // Whether sway still runs.
    bool Running();

    // A tool of the machine (grim, wl-paste) as a client of this sway, with
    // its standard output kept; empty when it failed or took longer than
    // timeoutMs.
    std::optional<QByteArray> RunClientTool(const std::vector<std::string>& words,
                                            int timeoutMs = 10000);

private:
    SwaySession() = default;
    std::optional<QByteArray> Ask(std::uint32_t type, const QByteArray& payload);

    QTemporaryDir base_;
    std::string swayDir_, clientDir_, socketName_, ipcPath_;
    QString version_, keptLog_;
    pid_t pid_ = -1;
};

} // namespace scicalc::desktops
