// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X server for one test run and the means to drive programs on it:
// Xvfb on a display number it picks itself, child processes with their
// output kept, real pointer events through XTest, and screen grabs.

#include "support/ChildProcess.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib's names, without its header: its macros (Bool, None, ...) clash
// with Qt's.
struct _XDisplay;
using Display = _XDisplay;

namespace scicalc::x11 {

// How programs are started, shared with the Wayland tests.
using testing::ChildProcess;
using testing::ProgramCommand;

using WindowId = unsigned long;

// Waits up to timeoutMs for condition, polling; true once it holds.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

class XServer {
public:
    // Starts Xvfb with one screen of the given depth; empty when Xvfb is
    // not installed or cannot give that depth.
    static std::unique_ptr<XServer> Start(QSize screen, int depth = 24);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    const std::string& DisplayName() const { return name_; }
    Display* Connection() const { return display_; }

private:
    XServer() = default;
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

struct TopWindow {
    WindowId id = 0;
    QRect geometry; // on the root window
    QString title;
};

// The mapped top-level windows of a process, by its _NET_WM_PID.
std::vector<TopWindow> WindowsOf(Display* display, pid_t pid);

// Real pointer events, as a mouse would give them.
class Pointer {
public:
    explicit Pointer(Display* display) : display_(display) {}
    void MoveTo(QPoint screen);
    void Press(unsigned button = 1);
    void Release(unsigned button = 1);
    void Click(QPoint screen, unsigned button = 1);
    // Moves in small steps, as a hand does.
    void Glide(QPoint from, QPoint to, int steps = 8);

private:
    void Settle();
    Display* display_;
};

// The pixels on the screen in area.
QImage GrabScreen(Display* display, const QRect& area);

} // namespace scicalc::x11
