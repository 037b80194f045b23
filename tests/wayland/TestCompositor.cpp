// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland/TestCompositor.h"

#include "qwayland-server-fractional-scale-v1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QWaylandClient>
#include <QWaylandCompositor>
#include <QWaylandCompositorExtensionTemplate>
#include <QWaylandOutput>
#include <QWaylandSeat>
#include <QWaylandSurface>
#include <QWaylandView>
#include <QWaylandViewporter>
#include <QWaylandXdgShell>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <set>
#include <unistd.h>
#include <wayland-server-core.h>
#include <wayland-server-protocol.h>

namespace scicalc::wayland {
namespace {

// The compositor keeps the client's clipboard text, as a real one does for
// the applications that paste it later.
class Compositor : public QWaylandCompositor {
public:
    // Left empty it is never called; the constructor of TestCompositor fills it before the socket
    // is opened.
    std::function<void(const QString&)> SelectionSet;

protected:
    // Qt calls this only while retained selection is enabled, which TestCompositor's constructor
    // sees to. Text is read out at once, so nothing holds on to data afterwards.
    void retainedSelectionReceived(QMimeData* data) override {
        if (SelectionSet && data)
            SelectionSet(data->text());
    }
};

// The compositors alive now. Events sent outside the compositor's own
// dispatch wait in its buffers until someone flushes them; Qt does so only
// before its event loop sleeps, which a polling wait never lets it do.
std::set<QWaylandCompositor*>& Running() {
    static std::set<QWaylandCompositor*> running;
    return running;
}

// Dereferences every registered pointer, so a compositor has to leave Running() before it is
// deleted.
void FlushAll() {
    for (QWaylandCompositor* compositor : Running())
        wl_display_flush_clients(compositor->display());
}

// The fractional scale protocol: each surface's preferred scale, in 120ths,
// told to its client at once and again at every change.
class FractionalScales : public QWaylandCompositorExtensionTemplate<FractionalScales>,
                         public QtWaylandServer::wp_fractional_scale_manager_v1 {
public:
    FractionalScales(QWaylandCompositor* compositor, double scale)
        : QWaylandCompositorExtensionTemplate<FractionalScales>(compositor),
          scale120_(std::lround(scale * 120)) {}

    void initialize() override {
        QWaylandCompositorExtensionTemplate<FractionalScales>::initialize();
        init(static_cast<QWaylandCompositor*>(extensionContainer())->display(), 1);
    }

    void SetScale(double scale) {
        scale120_ = static_cast<std::uint32_t>(std::lround(scale * 120));
        for (SurfaceScale* surface : surfaces_)
            surface->send_preferred_scale(scale120_);
    }

private:
    class SurfaceScale : public QtWaylandServer::wp_fractional_scale_v1 {
    public:
        SurfaceScale(FractionalScales* owner, wl_client* client, std::uint32_t id, int version)
            : wp_fractional_scale_v1(client, id, version), owner_(owner) {}

    protected:
        void wp_fractional_scale_v1_destroy(Resource* resource) override {
            wl_resource_destroy(resource->handle);
        }
        void wp_fractional_scale_v1_destroy_resource(Resource*) override {
            owner_->surfaces_.erase(this);
            delete this;
        }

    private:
        FractionalScales* owner_;
    };

    void wp_fractional_scale_manager_v1_destroy(Resource* resource) override {
        wl_resource_destroy(resource->handle);
    }
    void wp_fractional_scale_manager_v1_get_fractional_scale(Resource* resource, std::uint32_t id,
                                                             wl_resource*) override {
        auto* surface = new SurfaceScale(this, resource->client(), id, resource->version());
        surfaces_.insert(surface);
        surface->send_preferred_scale(scale120_);
    }

    std::uint32_t scale120_;
    std::set<SurfaceScale*> surfaces_;
};

// The process id keeps test programs running side by side apart, the counter keeps compositors
// within one process apart: process 4321 gets scicalc-test-4321-1, then scicalc-test-4321-2.
QString PrivateSocketName() {
    static int made = 0;
    return QString("scicalc-test-%1-%2").arg(getpid()).arg(++made);
}

} // namespace

// The condition is tested before the deadline, so one that already holds gives true even with a
// timeout of 0. Conditions run again on every turn and may be called many times.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Input the test has just sent must leave the buffers before the client can react to it;
        // the second flush below sends what the handlers queued while events were processed.
        FlushAll();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        FlushAll();
        // A short sleep gives the client's process time to run instead of spinning here.
        usleep(2000);
    }
    return true;
}

QSize Toplevel::LogicalSize() const {
    // With a viewport (the fractional scales) the buffer's size is not a
    // multiple of the window's; the surface knows the window's size.
    return Frame.isNull() ? QSize() : Surface->destinationSize();
}

TestCompositor::TestCompositor(QSize outputSize, int scale, bool fractional)
    : scale_(scale), outputSize_(outputSize) {
    auto* compositor = new Compositor;
    compositor->setParent(this);
    compositor->SelectionSet = [this](const QString& text) {
        selection_ = text;
        ++selections_;
    };
    compositor_ = compositor;
    compositor_->setSocketName(PrivateSocketName().toUtf8());
    compositor_->setRetainedSelectionEnabled(true);
    // Shared-memory buffers only: the client draws its widgets into them,
    // and the offscreen platform has no GPU to share others with.
    compositor_->setUseHardwareIntegrationExtension(false);

    outputWindow_ = std::make_unique<QWindow>();
    outputWindow_->resize(outputSize);
    output_ = new QWaylandOutput(compositor_, outputWindow_.get());
    const QWaylandOutputMode mode(outputSize * scale, 60000);
    output_->addMode(mode, true);
    output_->setCurrentMode(mode);
    output_->setSizeFollowsWindow(false);
    output_->setScaleFactor(scale);
    output_->setAvailableGeometry(QRect(QPoint(0, 0), outputSize));
    compositor_->setDefaultOutput(output_);

    if (fractional) {
        new QWaylandViewporter(compositor_);
        fractional_ = new FractionalScales(compositor_, scale);
    }
    shell_ = new QWaylandXdgShell(compositor_);
    connect(shell_, &QWaylandXdgShell::toplevelCreated, this,
            [this](QWaylandXdgToplevel* xdg, QWaylandXdgSurface*) { AddToplevel(xdg); });
    compositor_->create();
    Running().insert(compositor_);
}

TestCompositor::~TestCompositor() {
    // The views before the compositor that owns their surfaces.
    for (auto& window : toplevels_)
        window->View.reset();
    Running().erase(compositor_);
    delete compositor_;
}

void TestCompositor::SetScale(double scale) {
    // The monitor keeps its device pixels; in logical pixels it grows or
    // shrinks by the change, as on a real desktop. wl_output carries only
    // whole scales, the fractional scale protocol the exact one.
    const QSize device = outputSize_ * scale_;
    scale_ = static_cast<int>(std::ceil(scale));
    outputSize_ = (QSizeF(device) / scale).toSize();
    output_->setScaleFactor(scale_);
    output_->setAvailableGeometry(QRect(QPoint(0, 0), outputSize_));
    if (fractional_)
        static_cast<FractionalScales*>(fractional_)->SetScale(scale);
}

void TestCompositor::SetScaleAcknowledgingFramesAfter(double scale, int delayMicroseconds) {
    acknowledgeAtTurns_ = true;
    SetScale(scale);
    // The turn reaches the clients first, then, a moment later, the
    // acknowledgements, each flushed at once rather than when the event
    // loop next rests.
    wl_display_flush_clients(compositor_->display());
    QDeadlineTimer later(std::chrono::microseconds(delayMicroseconds), Qt::PreciseTimer);
    while (!later.hasExpired()) {
    }
    for (const QPointer<QWaylandSurface>& surface : unacknowledged_)
        if (surface)
            surface->sendFrameCallbacks();
    unacknowledged_.clear();
    wl_display_flush_clients(compositor_->display());
}

bool TestCompositor::Started() const {
    return compositor_->isCreated();
}

QString TestCompositor::Socket() const {
    return QString::fromUtf8(compositor_->socketName());
}

// Searched from the newest back, so of two windows of equal size the one made later is returned.
Toplevel* TestCompositor::MappedOfSize(QSize logical) const {
    for (auto it = toplevels_.rbegin(); it != toplevels_.rend(); ++it)
        if ((*it)->Mapped && !(*it)->Destroyed && (*it)->LogicalSize() == logical)
            return it->get();
    return nullptr;
}

// Records are added and never removed while the compositor lives. Each is held by its own
// unique_ptr, so the raw pointers in the connections below, in Parent and in the tests stay valid
// when the vector grows and after the window is destroyed.
void TestCompositor::AddToplevel(QWaylandXdgToplevel* xdg) {
    auto owned = std::make_unique<Toplevel>();
    Toplevel* window = owned.get();
    toplevels_.push_back(std::move(owned));
    window->Xdg = xdg;
    window->XdgSurface = xdg->xdgSurface();
    window->Surface = xdg->xdgSurface()->surface();
    window->View = std::make_unique<QWaylandView>();
    window->View->setSurface(window->Surface);
    window->View->setOutput(output_);
    // A destroyed record has a null Xdg; skipping it keeps it from matching a toplevel that has no
    // parent.
    for (auto& other : toplevels_)
        if (other->Xdg && other->Xdg == xdg->parentToplevel())
            window->Parent = other.get();

    // The client may keep the surface for a toplevel it makes later, so
    // what is watched on the surface belongs to this toplevel (the
    // connections' context) and ends with it.
    connect(window->Surface, &QWaylandSurface::redraw, xdg, [this, window] { Committed(window); });
    connect(window->Surface, &QWaylandSurface::hasContentChanged, xdg, [this, window] {
        const bool mapped = window->Surface->hasContent();
        if (mapped == window->Mapped)
            return;
        window->Mapped = mapped;
        if (!mapped)
            Gone(window, false);
    });
    // One destruction can be reported by up to three signals, in whatever order the objects go;
    // Gone() acts on the first and ignores the rest.
    connect(xdg, &QObject::destroyed, this, [this, window] { Gone(window, true); });
    connect(window->XdgSurface, &QObject::destroyed, this, [this, window] { Gone(window, true); });
    connect(window->Surface, &QWaylandSurface::surfaceDestroyed, xdg,
            [this, window] { Gone(window, true); });
    connect(xdg, &QWaylandXdgToplevel::parentToplevelChanged, this, [this, window] {
        window->Parent = nullptr;
        for (auto& other : toplevels_)
            if (other->Xdg && window->Xdg && other->Xdg == window->Xdg->parentToplevel())
                window->Parent = other.get();
    });
    connect(xdg, &QWaylandXdgToplevel::startMove, this, [this, window](QWaylandSeat*) {
        ++window->MoveRequests;
        // As compositors judge the request's serial: it stands only while
        // the press it came from still holds its button over this window.
        QWaylandView* focus = compositor_->defaultSeat()->mouseFocus();
        // A refused request is still counted in MoveRequests, so a test can see that it came and
        // started nothing.
        if (held_ == Qt::NoButton || !focus || focus != window->View.get())
            return;
        moving_ = window;
        // x & -x keeps the lowest set bit: left (1) and right (2) held together make 3, and 3 & -3
        // is 1, the left button. Releasing that button ends the move.
        moveButton_ = Qt::MouseButton(int(held_) & -int(held_)); // the lowest held
        moveFrom_ = pointer_;
        // The client loses the pointer for the length of the move, and Release() hands it back.
        compositor_->defaultSeat()->setMouseFocus(nullptr);
    });
    connect(xdg, &QWaylandXdgToplevel::setMinimized, this,
            [window] { ++window->MinimizeRequests; });
    Activate(window);
}

// An unmapped window keeps its Xdg and View, since it may show content again; a destroyed one
// loses both for good. Either way a move of it ends and the keyboard passes to the newest window
// still mapped.
void TestCompositor::Gone(Toplevel* window, bool destroyed) {
    window->Mapped = false;
    if (destroyed) {
        if (window->Destroyed)
            return;
        window->Destroyed = true;
        window->Xdg = nullptr;
        window->View.reset();
    }
    if (moving_ == window)
        moving_ = nullptr;
    ActivateTopmost();
}

void TestCompositor::Committed(Toplevel* window) {
    if (!window->View)
        return;
    window->View->advance();
    const QWaylandBufferRef buffer = window->View->currentBuffer();
    if (buffer.hasBuffer() && buffer.isSharedMemory()) {
        const bool firstFrame = window->Frame.isNull();
        window->Frame = buffer.image().copy();
        window->BufferScale = window->Surface->bufferScale();
        ++window->Frames;
        if (firstFrame) {
            // Placed once, when it first shows: over its parent, else in
            // the middle of the output.
            const QRect area = window->Parent
                                   ? QRect(window->Parent->Position, window->Parent->LogicalSize())
                                   : QRect(QPoint(0, 0), outputSize_);
            window->Position = area.center() - QPoint(window->LogicalSize().width() / 2,
                                                      window->LogicalSize().height() / 2);
        }
    }
    window->Surface->frameStarted();
    if (acknowledgeAtTurns_)
        unacknowledged_.emplace_back(window->Surface);
    else
        window->Surface->sendFrameCallbacks();
}

// A configure of size 0x0 leaves the size to the client, so only the activated state changes. The
// others are deactivated first, leaving one active window.
void TestCompositor::Activate(Toplevel* window) {
    if (!window->Xdg || !window->XdgSurface)
        return;
    for (auto& other : toplevels_)
        if (other.get() != window && other->Xdg && other->XdgSurface && other->Xdg->activated())
            other->Xdg->sendConfigure(QSize(0, 0), QList<QWaylandXdgToplevel::State>{});
    window->Xdg->sendConfigure(
        QSize(0, 0), QList<QWaylandXdgToplevel::State>{QWaylandXdgToplevel::ActivatedState});
    compositor_->defaultSeat()->setKeyboardFocus(window->Surface);
}

void TestCompositor::ActivateTopmost() {
    for (auto it = toplevels_.rbegin(); it != toplevels_.rend(); ++it)
        if ((*it)->Mapped && !(*it)->Destroyed) {
            Activate(it->get());
            return;
        }
}

// Creation order serves as stacking order, newest on top. A point outside a window's input region,
// such as a cut-off corner, falls through to the window below.
Toplevel* TestCompositor::At(QPoint global) const {
    for (auto it = toplevels_.rbegin(); it != toplevels_.rend(); ++it) {
        Toplevel* window = it->get();
        if (window->Mapped && !window->Destroyed &&
            QRect(window->Position, window->LogicalSize()).contains(global) &&
            window->Surface->inputRegionContains(global - window->Position))
            return window;
    }
    return nullptr;
}

// local counts from where the window is now. During a move the window shifts by the pointer's step
// and the client hears nothing: gripped at (100,290), then sent to (60,315), it moves by (-40,25).
// Repeating the same call would move it again, as its position has changed.
void TestCompositor::PointerTo(Toplevel* window, QPoint local) {
    const QPoint global = window->Position + local;
    QWaylandSeat* seat = compositor_->defaultSeat();
    if (moving_) {
        moving_->Position += global - moveFrom_;
        moveFrom_ = global;
        pointer_ = global;
        return;
    }
    pointer_ = global;
    // While a button is held the pressed window keeps the pointer (the
    // implicit grab); otherwise the window under it, through its input
    // region, has it.
    QWaylandView* focus = seat->mouseFocus();
    Toplevel* target = nullptr;
    if (held_ != Qt::NoButton && focus) {
        for (auto& other : toplevels_)
            if (other->View.get() == focus)
                target = other.get();
    } else {
        target = At(global);
    }
    if (!target) {
        seat->setMouseFocus(nullptr);
        return;
    }
    seat->sendMouseMoveEvent(target->View.get(), QPointF(global - target->Position),
                             QPointF(global));
}

// The button counts as held even with no window under the pointer; startMove and the implicit grab
// both go by held_.
void TestCompositor::Press(Qt::MouseButton button) {
    held_ |= button;
    if (!moving_ && compositor_->defaultSeat()->mouseFocus())
        compositor_->defaultSeat()->sendMousePressEvent(button);
}

void TestCompositor::Release(Qt::MouseButton button) {
    held_ &= ~button;
    if (moving_) {
        if (button == moveButton_) {
            moving_ = nullptr;
            // The move took the pointer from the client, so the window now under it is entered
            // afresh; over bare output nobody gets it.
            if (Toplevel* under = At(pointer_))
                compositor_->defaultSeat()->sendMouseMoveEvent(
                    under->View.get(), QPointF(pointer_ - under->Position), QPointF(pointer_));
        }
        return;
    }
    if (compositor_->defaultSeat()->mouseFocus())
        compositor_->defaultSeat()->sendMouseReleaseEvent(button);
}

// No events are processed between press and release, so a move request the press provokes is
// handled when held_ is already clear, and is refused.
void TestCompositor::Click(Toplevel* window, QPoint local, Qt::MouseButton button) {
    PointerTo(window, local);
    Press(button);
    Release(button);
}

void TestCompositor::Key(int qtKey, bool pressed, Qt::KeyboardModifiers modifiers) {
    // Qt's seat keeps its own idea of the modifiers the client was told of
    // and forgets that a new keyboard focus starts with none; the test tells
    // the client itself, in the masks of the seat's default (us) keymap.
    QWaylandSeat* seat = compositor_->defaultSeat();
    QWaylandSurface* focus = seat->keyboardFocus();
    if (!focus)
        return;
    uint32_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1u << 0;
    if (modifiers & Qt::ControlModifier)
        mask |= 1u << 2;
    if (modifiers & Qt::AltModifier)
        mask |= 1u << 3;
    const uint32_t serial = compositor_->nextSerial();
    struct Sent {
        uint32_t serial, mask;
    } sent{serial, mask};
    // The callback is a plain C function pointer and can capture nothing, so serial and mask
    // travel through the data pointer. Every keyboard object of the focused client is told, ahead
    // of the key itself, so that the key is read with these modifiers.
    wl_client_for_each_resource(
        focus->client()->client(),
        [](wl_resource* resource, void* data) {
            if (std::strcmp(wl_resource_get_class(resource), "wl_keyboard") == 0) {
                const auto* s = static_cast<Sent*>(data);
                wl_keyboard_send_modifiers(resource, s->serial, s->mask, 0, 0, 0);
            }
            return WL_ITERATOR_CONTINUE;
        },
        &sent);
    seat->sendKeyEvent(qtKey, pressed);
}

// Up to ten tries of two seconds each, so a failure takes about twenty seconds to report. The last
// key event of a try carries no modifiers and leaves the client's mask at 0.
std::optional<QString> TestCompositor::Copy() {
    const int before = selections_;
    for (int attempt = 0; attempt < 10; ++attempt) {
        Key(Qt::Key_Control, true, Qt::ControlModifier);
        Key(Qt::Key_C, true, Qt::ControlModifier);
        Key(Qt::Key_C, false, Qt::ControlModifier);
        Key(Qt::Key_Control, false);
        if (WaitFor([&] { return selections_ > before; }, 2000))
            return selection_;
    }
    return std::nullopt;
}

// Only a request: the window stays mapped until the client acts on it, so callers wait for that.
// Nothing is sent to a destroyed window.
void TestCompositor::Close(Toplevel* window) {
    if (window->Xdg)
        window->Xdg->sendClose();
}

} // namespace scicalc::wayland
