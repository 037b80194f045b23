// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Wayland compositor for tests, on Qt's Wayland Compositor module: one
// output of a chosen size and scale, xdg-shell, one seat. It runs inside the
// test process on Qt's offscreen platform (no display of its own), listens
// on a private socket, keeps every client buffer as an image, and sends
// pointer and keyboard input as a real compositor would. It places each new
// window centred on its parent or on the output, activates the newest
// window, and carries out move requests the way compositors do: only while
// a button is held, ending with its release.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWaylandXdgSurface>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWaylandCompositor;
class QWaylandOutput;
class QWaylandSeat;
class QWaylandSurface;
class QWaylandView;
class QWaylandXdgShell;
class QWaylandXdgToplevel;
class QWindow;

namespace scicalc::wayland {

// Waits up to timeoutMs for condition, running the compositor's events in
// between; true once it holds.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// One top-level window of the client, from its creation to its
// destruction.
struct Toplevel {
    QWaylandXdgToplevel* Xdg = nullptr; // none once destroyed
    QPointer<QWaylandXdgSurface> XdgSurface;
    QWaylandSurface* Surface = nullptr;
    std::unique_ptr<QWaylandView> View;
    QPoint Position; // top-left on the output, in logical pixels
    QImage Frame;    // the last committed buffer, in device pixels
    int Frames = 0;  // buffers committed so far
    int BufferScale = 1;
    bool Mapped = false;
    bool Destroyed = false;
    int MoveRequests = 0;
    int MinimizeRequests = 0;

    QSize LogicalSize() const;
    Toplevel* Parent = nullptr;
};

class TestCompositor : public QObject {
public:
    // Listens on a socket of its own in XDG_RUNTIME_DIR; Socket() names it.
    // With fractional, the compositor also offers the fractional scale
    // protocol (and viewports, which it needs), as desktops do on Debian 13.
    TestCompositor(QSize outputSize, int scale, bool fractional = false);
    ~TestCompositor() override;

    bool Started() const;
    QString Socket() const;
    int Scale() const { return scale_; }
    // Turns the output to another scale while clients run, as a desktop's
    // display settings do: its mode (device pixels) stays, its scale and so
    // its size in logical pixels change, and the clients are told.
    // A fractional scale reaches clients of the fractional scale protocol;
    // wl_output tells the others the next whole scale above it.
    void SetScale(double scale);
    // The same, while the frames the clients committed since the last turn
    // are acknowledged (their frame callbacks sent) only after the given
    // delay: a client then takes the new scale just as it learns that its
    // last frame was shown, as happens now and then on a real desktop.
    void SetScaleAcknowledgingFramesAfter(double scale, int delayMicroseconds);

    // Every toplevel the client made, in order, destroyed ones included.
    const std::vector<std::unique_ptr<Toplevel>>& Toplevels() const { return toplevels_; }
    // The mapped toplevel of the given logical size, or none.
    Toplevel* MappedOfSize(QSize logical) const;
    // The most recent text the client put on the clipboard.
    QString Selection() const { return selection_; }

    // Pointer and keyboard, as the seat sends them. Positions are in the
    // window's logical pixels; a move outside every window still moves the
    // pointer (and a held move grab).
    void PointerTo(Toplevel* window, QPoint local);
    void Press(Qt::MouseButton button = Qt::LeftButton);
    void Release(Qt::MouseButton button = Qt::LeftButton);
    void Click(Toplevel* window, QPoint local, Qt::MouseButton button = Qt::LeftButton);
    // modifiers: those held while the key goes down or up.
    void Key(int qtKey, bool pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool Moving() const { return moving_ != nullptr; }

    // Asks the window to close, as a compositor's close button does.
    void Close(Toplevel* window);

    // Ctrl+C to the window with the keyboard, and the text it put on the
    // clipboard; none when nothing arrived. Pressed again while nothing
    // arrives: right after a window of the client closes, the window under
    // it may not yet have taken the keyboard back (a slow machine, an
    // emulator), and a copy pressed then is rightly lost.
    std::optional<QString> Copy();

private:
    void AddToplevel(QWaylandXdgToplevel* xdg);
    void Committed(Toplevel* window);
    // Unmapped, or with destroyed set its toplevel destroyed.
    void Gone(Toplevel* window, bool destroyed);
    void Activate(Toplevel* window);
    void ActivateTopmost();
    Toplevel* At(QPoint global) const;

    int scale_;
    QSize outputSize_;
    std::unique_ptr<QWindow> outputWindow_;
    QWaylandCompositor* compositor_ = nullptr;
    QWaylandOutput* output_ = nullptr;
    QWaylandXdgShell* shell_ = nullptr;
    QObject* fractional_ = nullptr; // the fractional scale protocol, if offered
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
    QString selection_;
    int selections_ = 0; // how often the client set the clipboard
    QPoint pointer_;
    Qt::MouseButtons held_;
    // Set once frames are acknowledged at a turn of scale rather than at
    // their commits; the surfaces whose frames wait for it.
    bool acknowledgeAtTurns_ = false;
    std::vector<QPointer<QWaylandSurface>> unacknowledged_;
    Toplevel* moving_ = nullptr;
    Qt::MouseButton moveButton_ = Qt::NoButton;
    QPoint moveFrom_;
};

} // namespace scicalc::wayland
