// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/XSession.h"

#include <QElapsedTimer>
#include <QThread>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scicalc::x11 {

// Runs a private Xvfb and gives tests the X calls to watch and drive a program on it. Start
// launches the server and opens the one Display connection that the window lookup, pointer and
// grab code are then handed. Requests on that connection are buffered, so the helpers call XSync
// before they read state or pause. XSync covers only the server: the program under test reacts
// later, which is why callers poll through WaitFor, whose condition is tested at least once, even
// with a timeout of 0.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

namespace {

bool XvfbInstalled() {
    return access("/usr/bin/Xvfb", X_OK) == 0;
}

} // namespace

std::unique_ptr<XServer> XServer::Start(QSize screen, int depth) {
    if (!XvfbInstalled())
        return nullptr;
    int ready[2];
    if (pipe(ready) != 0)
        return nullptr;
    const std::string size = std::to_string(screen.width()) + "x" +
                             std::to_string(screen.height()) + "x" + std::to_string(depth);
    const pid_t pid = fork();
    if (pid == 0) {
        // Should the test itself die, the server goes with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(ready[1]);
        // -displayfd: the server takes the first free display number and
        // writes it to fd once it accepts connections.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    std::unique_ptr<XServer> server(new XServer);
    server->pid_ = pid;
    if (number.empty())
        return nullptr; // the server's destructor stops the child
    server->name_ = ":" + number;
    server->display_ = XOpenDisplay(server->name_.c_str());
    if (!server->display_)
        return nullptr;
    return server;
}

XServer::~XServer() {
    // The connection closes while its server still runs; Xlib ends the whole process when it finds
    // a connection broken.
    if (display_)
        XCloseDisplay(display_);
    testing::StopChild(pid_);
}

namespace {

std::optional<long> CardinalProperty(Display* display, Window window, const char* name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) != Success ||
        !data || count == 0) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    // Xlib hands back format 32 data as an array of long, even where long has 64 bits.
    const long value = *reinterpret_cast<long*>(data);
    XFree(data);
    return value;
}

QString Utf8Property(Display* display, Window window, const char* name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The length counts 32-bit units, so at most 4096 bytes of text are read.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) != Success ||
        !data) {
        return QString();
    }
    const QString text = QString::fromUtf8(reinterpret_cast<char*>(data), int(count));
    XFree(data);
    return text;
}

} // namespace

// Looks only at direct children of the root, so their x and y are already root coordinates. A
// window manager that reparents windows into frames would hide them from this search.
std::vector<TopWindow> WindowsOf(Display* display, pid_t pid) {
    std::vector<TopWindow> found;
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync(display, False);
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window may vanish after XQueryTree listed it; the call then returns 0, provided the
        // installed X error handler returns instead of exiting.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        // An empty optional differs from every number, so windows without the property are skipped
        // too.
        if (CardinalProperty(display, children[i], "_NET_WM_PID") != long(pid))
            continue;
        found.push_back({children[i],
                         QRect(attributes.x, attributes.y, attributes.width, attributes.height),
                         Utf8Property(display, children[i], "_NET_WM_NAME")});
    }
    if (children)
        XFree(children);
    return found;
}

void Pointer::Settle() {
    XSync(display_, False);
    QThread::msleep(30);
}

void Pointer::MoveTo(QPoint screen) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screen.x(), screen.y(), CurrentTime);
    Settle();
}

void Pointer::Press(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    Settle();
}

void Pointer::Release(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    Settle();
}

void Pointer::Click(QPoint screen, unsigned button) {
    MoveTo(screen);
    Press(button);
    Release(button);
    QThread::msleep(450); // apart from the next click: never a double click
}

void Pointer::Glide(QPoint from, QPoint to, int steps) {
    // Starts at 1, so `from` itself is never sent and the caller moves there first. The last step
    // lands exactly on `to`: an offset of (-120, -80) in 8 steps advances by (-15, -10) each time.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * i / steps);
}

QImage GrabScreen(Display* display, const QRect& area) {
    XSync(display, False);
    // The area must lie wholly on the root window, or the server answers with an error and no
    // image.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(),
                              unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage copy(area.size(), QImage::Format_RGB32);
    // Depth 24 pixels carry no alpha, so the top byte is set: black 0x000000 becomes 0xff000000,
    // the value of qRgb(0, 0, 0).
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            copy.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return copy;
}

} // namespace scicalc::x11
