// SPDX-License-Identifier: GPL-3.0-or-later
#include "xprobe.h"

#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Runs one child program and watches its window over an X connection that the caller holds. The
// caller opens the display with xp_open and selects root events before xp_spawn, because
// xp_wait_map sees only the notices that selection delivers. The window it returns then goes to
// xp_grab or xp_count_matching, which read pixels back, and xp_stop ends and reaps the child.
// Deadlines and time stamps share the clock of xp_now_ms, so they can be compared and subtracted
// directly.
extern char** environ;

double xp_now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Xlib's default handler ends the process on a protocol error. Returning here lets the failed
// request come back as NULL or 0, which the callers test.
static int ignore_errors(Display* dpy, XErrorEvent* ev) {
    (void)dpy;
    (void)ev;
    return 0;
}

Display* xp_open(void) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "cannot open display %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        exit(2);
    }
    XSetErrorHandler(ignore_errors);
    return dpy;
}

pid_t xp_spawn(char* const argv[]) {
    pid_t pid;
    // posix_spawnp returns the error number itself, so the message is built from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, argv[0], NULL, NULL, argv, environ);
    if (rc != 0) {
        fprintf(stderr, "cannot start %s: %s\n", argv[0], strerror(rc));
        exit(2);
    }
    return pid;
}

// Waits for an event until the deadline; false on timeout.
static bool next_event(Display* dpy, XEvent* ev, double deadline_ms) {
    // XPending comes before select because events may already sit in Xlib's own queue, where the
    // socket would not show them. It also flushes pending requests.
    while (!XPending(dpy)) {
        double left = deadline_ms - xp_now_ms();
        if (left <= 0)
            return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        // With 1234.5 ms left this gives 1 s and 234000 us. Below one millisecond the timeout is
        // zero, so the loop polls until the deadline.
        struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((long)left % 1000 * 1000)};
        select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &tv);
    }
    XNextEvent(dpy, ev);
    return true;
}

Window xp_wait_map(Display* dpy, int width, int height, double deadline_ms, double* map_ms) {
    XEvent ev;
    while (next_event(dpy, &ev, deadline_ms)) {
        if (ev.type != MapNotify || ev.xmap.override_redirect)
            continue;
        // Stamped before the attribute request, so that round trip does not count towards the map
        // time.
        double at = xp_now_ms();
        XWindowAttributes wa;
        if (!XGetWindowAttributes(dpy, ev.xmap.window, &wa))
            continue;
        if ((width && wa.width != width) || (height && wa.height != height))
            continue;
        *map_ms = at;
        return ev.xmap.window;
    }
    return 0;
}

bool xp_parse_criterion(const char* text, xp_criterion* c) {
    return sscanf(text, "%d,%d,%d,%d,%d,%d,%d,%d,%d", &c->x, &c->y, &c->w, &c->h, &c->r, &c->g,
                  &c->b, &c->tolerance, &c->count) == 9 &&
           c->w > 0 && c->h > 0;
}

bool xp_grab(Display* dpy, Window win, int x, int y, int w, int h, unsigned* buf) {
    XImage* img = XGetImage(dpy, win, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!img)
        return false;
    // Row by row without padding: pixel (i, j) lands in buf[j * w + i], whatever the line stride
    // of the image.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            buf[j * w + i] = (unsigned)XGetPixel(img, i, j);
    XDestroyImage(img);
    return true;
}

static bool near(int a, int b, int tolerance) {
    return abs(a - b) <= tolerance;
}

int xp_count_matching(Display* dpy, Window win, const xp_criterion* c) {
    XImage* img =
        XGetImage(dpy, win, c->x, c->y, (unsigned)c->w, (unsigned)c->h, AllPlanes, ZPixmap);
    if (!img)
        return -1;
    int n = 0;
    for (int j = 0; j < c->h; ++j) {
        for (int i = 0; i < c->w; ++i) {
            unsigned long p = XGetPixel(img, i, j);
            // Xvfb's 24-bit TrueColor visual: 0x00RRGGBB.
            int r = (int)(p >> 16 & 0xff), g = (int)(p >> 8 & 0xff), b = (int)(p & 0xff);
            if (near(r, c->r, c->tolerance) && near(g, c->g, c->tolerance) &&
                near(b, c->b, c->tolerance))
                ++n;
        }
    }
    XDestroyImage(img);
    return n;
}
