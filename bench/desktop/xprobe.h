// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the desktop probes: starting a program with a clock
// running, catching the first map of its top-level window, and reading
// pixels back from the X server.

#include "child.h"

#include <X11/Xlib.h>
#include <stdbool.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// Monotonic milliseconds.
double xp_now_ms(void);

// Opens the display named by DISPLAY and installs an error handler that
// swallows errors (a window that vanishes or is not viewable yet is normal
// here). Exits with a message when there is no display.
Display* xp_open(void);

// Starts argv[0] (searched on PATH) with argv; returns its pid. The caller
// selects the events it needs on the root window before calling, so that
// nothing the child does can be missed.
pid_t xp_spawn(char* const argv[]);

// Waits for the first MapNotify of a top-level window of width x height
// (0 for any size), ignoring override-redirect windows (tool tips, menus).
// Returns the window, or 0 after timeout_ms. *map_ms gets the time the
// notice arrived.
Window xp_wait_map(Display* dpy, int width, int height, double deadline_ms, double* map_ms);

// A rectangle in window coordinates and a colour to look for inside it:
// the rectangle holds the finished content when at least `count` pixels
// lie within `tolerance` of (r, g, b) on every channel.
typedef struct {
    int x, y, w, h;
    int r, g, b;
    int tolerance;
    int count;
} xp_criterion;

// Parses "X,Y,W,H,R,G,B,TOLERANCE,COUNT"; false on a malformed text.
bool xp_parse_criterion(const char* text, xp_criterion* out);

// Pixels of the rectangle matching the criterion's colour, or -1 when the
// window could not be read (not viewable yet, gone).
int xp_count_matching(Display* dpy, Window win, const xp_criterion* c);

// The rectangle's pixels as 32-bit words into buf (w*h words); false when
// unreadable.
bool xp_grab(Display* dpy, Window win, int x, int y, int w, int h, unsigned* buf);

#ifdef __cplusplus
}
#endif
