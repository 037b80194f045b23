// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNOME's compositor, mutter, as a test runs it: nested in a window of a
// private Xvfb, with a D-Bus session, a runtime folder and a Wayland socket
// of its own, and settings in a file of its own so that no user's settings
// reach it. Its output is that window: the test sees what mutter shows by reading
// the Xvfb screen, and drives mutter's pointer and keyboard with XTest
// events on that window, which mutter takes as its own input devices.
//
// A Wayland client cannot learn where the compositor placed its windows, so
// the windows are found on the screen: by what changed against a grab taken
// before they appeared.

#include "x11/XSession.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace scicalc::desktops {

// A program of this machine (not of the build: no emulator) started in a
// process group of its own, so that it and whatever it starts end together.
class HostProcess {
public:
    HostProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const std::string& logFile);
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    ~HostProcess(); // ends the whole group: politely, then for good

    pid_t Pid() const { return pid_; }
    bool Running();
    // The exit code once it ended within timeoutMs; -1 otherwise (it is then
    // still running, and ended by the destructor).
    int WaitForExit(int timeoutMs);

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

// Whether a program is on the PATH.
bool Installed(const std::string& program);

class MutterSession {
public:
    // Starts Xvfb and mutter with an output of outputPixels device pixels at
    // a scale; a fractional one turns on mutter's fractional scaling (its
    // experimental feature scale-monitor-framebuffer). Empty, with the reason in whyNot, when a
    // program it needs is not installed or mutter did not come up.
    static std::unique_ptr<MutterSession> Start(QSize outputPixels, double scale,
                                                const std::string& logFolder, std::string* whyNot);
    MutterSession(const MutterSession&) = delete;
    MutterSession& operator=(const MutterSession&) = delete;
    ~MutterSession();

    double Scale() const { return scale_; }
    QSize OutputPixels() const { return output_; }
    // The pixels of mutter's window per logical pixel: the scale, but 1
    // where mutter scales by a fraction, as it then draws its nested output
    // at its logical size.
    double ScreenScale() const { return double(screen_.width()) * scale_ / output_.width(); }
    // The environment that makes a program a native Wayland client of this
    // mutter, and of nothing else (no X display).
    std::vector<std::string> ClientEnvironment() const;

    // The pixels of mutter's window but for those about the parked pointer
    // (blanked), and the same once two grabs a moment apart agree
    // (mutter's own effects have ended), waiting at most timeoutMs.
    QImage Screen() const;
    QImage SettledScreen(int timeoutMs = 5000) const;

    // The pointer and the keyboard, in pixels of mutter's window.
    x11::Pointer& Pointer() { return pointer_; }
    // Puts the pointer where it covers no window, so that the cursor mutter
    // draws is at the same place in every grab.
    void ParkPointer();
    // Presses and releases a key (an X keysym) with the given modifiers held.
    void TypeKey(unsigned long keysym, const std::vector<unsigned long>& modifiers = {});

private:
    MutterSession() = default;
    // Where ParkPointer puts the pointer, and the square its cursor may
    // cover there.
    QPoint ParkingPlace() const;
    QRect ParkedCursorArea() const;
    std::unique_ptr<x11::XServer> server_;
    std::unique_ptr<HostProcess> mutter_;
    x11::Pointer pointer_{nullptr};
    std::string runtimeDir_;
    std::string socket_;
    QSize output_;
    QSize screen_;
    double scale_ = 1;
};

// Where image differs from before by more than the noise of mutter's
// background (its gradient is dithered afresh at each frame): the bounding
// rectangle of those pixels, empty when none do. Within area, if given.
QRect ChangedArea(const QImage& before, const QImage& image, const QRect& area = QRect());

} // namespace scicalc::desktops
