// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WaylandShell.h"

#include "ui/QtRelease.h"
#include "ui/WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef SCICALC_HAVE_WAYLAND_SHELL
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#endif

#include <cstdlib>
#include <cstring>

namespace scicalc {

#ifdef SCICALC_HAVE_WAYLAND_SHELL
namespace gtk_protocol {

// GTK's shell protocol at its first version, the one every mutter offers:
// the requests and events in the order of the protocol's description, which
// fixes their numbers on the wire.
extern const wl_interface kSurface;

const wl_interface* const kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* const kGetSurfaceTypes[] = {&kSurface, &wl_surface_interface};
const wl_interface* const kBellTypes[] = {&kSurface};

const wl_message kShellRequests[] = {
    {"get_gtk_surface", "no", const_cast<const wl_interface**>(kGetSurfaceTypes)},
    {"set_startup_id", "?s", const_cast<const wl_interface**>(kNoTypes)},
    {"system_bell", "?o", const_cast<const wl_interface**>(kBellTypes)},
};
const wl_message kShellEvents[] = {
    {"capabilities", "u", const_cast<const wl_interface**>(kNoTypes)},
};
const wl_interface kShell = {"gtk_shell1", 1, 3, kShellRequests, 1, kShellEvents};

const wl_message kSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", const_cast<const wl_interface**>(kNoTypes)},
    {"set_modal", "", const_cast<const wl_interface**>(kNoTypes)},
    {"unset_modal", "", const_cast<const wl_interface**>(kNoTypes)},
    {"present", "u", const_cast<const wl_interface**>(kNoTypes)},
};
const wl_message kSurfaceEvents[] = {
    {"configure", "a", const_cast<const wl_interface**>(kNoTypes)},
    {"configure_edges", "2a", const_cast<const wl_interface**>(kNoTypes)},
};
const wl_interface kSurface = {"gtk_surface1", 1, 4, kSurfaceRequests, 2, kSurfaceEvents};

constexpr uint32_t kGetGtkSurface = 0;
constexpr uint32_t kSetModal = 1;

} // namespace gtk_protocol
#endif

namespace {

#ifdef SCICALC_HAVE_WAYLAND_SHELL

// The program's own view of Qt's connection: an event queue of its own, so
// that nothing it asks or receives passes through Qt's dispatching, and the
// globals it looked for.
struct Compositor {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_proxy* gtkShell = nullptr;
    bool offersXdgDialog = false;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* compositor = static_cast<Compositor*>(data);
    if (std::strcmp(interface, "xdg_wm_dialog_v1") == 0)
        compositor->offersXdgDialog = true;
    if (std::strcmp(interface, gtk_protocol::kShell.name) == 0 && !compositor->gtkShell)
        compositor->gtkShell =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &gtk_protocol::kShell, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

Compositor Connect() {
    Compositor compositor;
    if (!OnWayland())
        return compositor;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return compositor;
    compositor.display =
        static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!compositor.display)
        return compositor;
    compositor.queue = wl_display_create_queue(compositor.display);
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(compositor.display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), compositor.queue);
    wl_registry* registry = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(registry, &kRegistryListener, &compositor);
    // The globals come at once; a compositor that does not answer leaves the
    // program without the extras, never without its windows.
    if (wl_display_roundtrip_queue(compositor.display, compositor.queue) < 0 &&
        compositor.gtkShell) {
        wl_proxy_destroy(compositor.gtkShell);
        compositor.gtkShell = nullptr;
    }
    wl_registry_destroy(registry);
    return compositor;
}

Compositor& TheCompositor() {
    static Compositor compositor = Connect();
    return compositor;
}

// Sends set_modal for the surface a shown window has now. Qt gives a window
// a new surface each time it is shown, so the mark is made once per showing
// and forgotten at the hiding; asking twice for one surface's GTK object
// would be a protocol error that ends the connection.
class ModalMark : public QObject {
public:
    explicit ModalMark(QWindow* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Expose && window_->isVisible() && !marked_)
            Mark();
        else if (event->type() == QEvent::Hide)
            Forget();
        return false;
    }

private:
    void Mark() {
        Compositor& compositor = TheCompositor();
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* surface =
            native ? static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", window_))
                   : nullptr;
        if (!compositor.gtkShell || !surface)
            return;
        marked_ = true;
        gtkSurface_ =
            wl_proxy_marshal_constructor(compositor.gtkShell, gtk_protocol::kGetGtkSurface,
                                         &gtk_protocol::kSurface, nullptr, surface);
        if (gtkSurface_)
            wl_proxy_marshal(gtkSurface_, gtk_protocol::kSetModal);
        wl_display_flush(compositor.display);
    }

    void Forget() {
        marked_ = false;
        if (gtkSurface_) {
            // Version 1 has no request to destroy it; the compositor's object
            // dies with the connection. What it sent meanwhile is dropped.
            wl_display_dispatch_queue_pending(TheCompositor().display, TheCompositor().queue);
            wl_proxy_destroy(gtkSurface_);
            gtkSurface_ = nullptr;
        }
    }

    QWindow* window_;
    bool marked_ = false;
    wl_proxy* gtkSurface_ = nullptr;
};

// Gives each platform window the widget is shown in its mark. The widget's
// QWindow is taken at its showing, when Qt has made it: asking for it
// before (winId()) would make every child of the widget's parent a native
// window of its own, and a window made anew (at a change of scale) gets a
// mark of its own as well.
class ModalMarkAtShowing : public QObject {
public:
    explicit ModalMarkAtShowing(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            QWindow* handle = window_->windowHandle();
            if (handle && handle != marked_) {
                marked_ = handle;
                new ModalMark(handle);
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWindow> marked_;
};

#endif

} // namespace

bool CompositorMoveEndsWithRelease(MouseButton button) {
    if (button == MouseButton::Left || button == MouseButton::Middle)
        return true;
#ifdef SCICALC_HAVE_WAYLAND_SHELL
    // GTK's shell protocol is mutter's own (GNOME Shell, and the desktops
    // built on mutter); no other compositor offers it.
    return TheCompositor().gtkShell == nullptr;
#else
    // Without the means to ask the compositor, GNOME is known by the name
    // its session gives the desktop.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop == nullptr || std::strstr(desktop, "GNOME") == nullptr;
#endif
}

void MarkAsModalDialog(QWidget* window) {
#ifdef SCICALC_HAVE_WAYLAND_SHELL
    if (!window || !OnWayland() || !TheCompositor().gtkShell)
        return;
    // Where Qt and the compositor share the standard word, it is said once.
    if (qt_release::kWaylandMarksModalDialogs && TheCompositor().offersXdgDialog)
        return;
    new ModalMarkAtShowing(window);
#else
    (void)window;
#endif
}

} // namespace scicalc
