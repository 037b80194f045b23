// SPDX-License-Identifier: GPL-3.0-or-later
// Times the calculator's answer to real clicks. Starts the program, waits
// for its finished first frame, then clicks two keys in turn with XTest
// pointer events (a digit, then clear, so the display changes every time)
// and times, from the release, the first frame whose display area differs
// from the one before the click. The press is also timed, to the frame that
// shows the key's down picture, and the next release waits for it so that
// every release meets an idle program.
//
//   click_probe [--clicks N] --finished CRITERION --display X,Y,W,H
//               --key X,Y,W,H --key X,Y,W,H -- PROGRAM ARGS...
//
// Prints: clicks=N release_median_ms=.. release_p90_ms=.. release_max_ms=..
//         press_median_ms=..

#include "xprobe.h"

#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef struct {
    int x, y, w, h;
} rect;

static void usage(void) {
    fprintf(stderr, "usage: click_probe [--clicks N] --finished X,Y,W,H,R,G,B,TOL,COUNT "
                    "--display X,Y,W,H --key X,Y,W,H --key X,Y,W,H -- PROGRAM ARGS...\n");
    exit(2);
}

static bool parse_rect(const char* text, rect* r) {
    return sscanf(text, "%d,%d,%d,%d", &r->x, &r->y, &r->w, &r->h) == 4 && r->w > 0 && r->h > 0;
}

static int by_value(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

// Polls the rectangle until it differs from `before`; returns the time it
// did, or 0 at the deadline.
static double wait_change(Display* dpy, Window win, rect r, const unsigned* before, unsigned* now,
                          double deadline) {
    size_t bytes = (size_t)r.w * r.h * sizeof *now;
    while (xp_now_ms() < deadline) {
        if (xp_grab(dpy, win, r.x, r.y, r.w, r.h, now) && memcmp(before, now, bytes) != 0)
            return xp_now_ms();
    }
    return 0;
}

int main(int argc, char** argv) {
    int clicks = 200;
    xp_criterion finished;
    bool have_criterion = false, have_display = false;
    rect display, keys[2];
    int nkeys = 0;
    int i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            usage();
        if (!strcmp(argv[i], "--clicks")) {
            clicks = atoi(argv[++i]);
        } else if (!strcmp(argv[i], "--finished")) {
            have_criterion = xp_parse_criterion(argv[++i], &finished);
        } else if (!strcmp(argv[i], "--display")) {
            have_display = parse_rect(argv[++i], &display);
        } else if (!strcmp(argv[i], "--key") && nkeys < 2) {
            if (!parse_rect(argv[++i], &keys[nkeys++]))
                usage();
        } else {
            usage();
        }
    }
    if (i >= argc || !have_criterion || !have_display || nkeys != 2 || clicks < 1)
        usage();

    Display* dpy = xp_open();
    int ev_base, err_base, major, minor;
    if (!XTestQueryExtension(dpy, &ev_base, &err_base, &major, &minor)) {
        fprintf(stderr, "click_probe: the server has no XTest\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    pid_t pid = xp_spawn(argv + i);
    double deadline = xp_now_ms() + 10000;
    double map_at;
    Window win = xp_wait_map(dpy, 0, 0, deadline, &map_at);
    while (win && xp_count_matching(dpy, win, &finished) < finished.count) {
        if (xp_now_ms() > deadline) {
            win = 0;
            break;
        }
        usleep(1000);
    }
    if (!win) {
        fprintf(stderr, "click_probe: the program's window did not come up\n");
        child_stop(pid);
        return 1;
    }

    int ox, oy;
    Window child;
    XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &ox, &oy, &child);

    size_t largest = (size_t)display.w * display.h;
    for (int k = 0; k < 2; ++k)
        if ((size_t)keys[k].w * keys[k].h > largest)
            largest = (size_t)keys[k].w * keys[k].h;
    unsigned* before = malloc(largest * sizeof *before);
    unsigned* now = malloc(largest * sizeof *now);
    double* release = malloc((size_t)clicks * sizeof *release);
    double* press = malloc((size_t)clicks * sizeof *press);
    int done = 0, failed = 0;

    for (int c = 0; c < clicks; ++c) {
        rect key = keys[c % 2];
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), ox + key.x + key.w / 2,
                             oy + key.y + key.h / 2, CurrentTime);
        XSync(dpy, False);
        usleep(2000);

        // Press: wait for the down picture, so the release finds the program idle.
        xp_grab(dpy, win, key.x, key.y, key.w, key.h, before);
        double t = xp_now_ms();
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XFlush(dpy);
        double seen = wait_change(dpy, win, key, before, now, t + 1000);
        press[done] = seen ? seen - t : 1000;

        // Release: wait for the new display text.
        xp_grab(dpy, win, display.x, display.y, display.w, display.h, before);
        t = xp_now_ms();
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
        seen = wait_change(dpy, win, display, before, now, t + 1000);
        if (!seen) {
            ++failed;
            continue;
        }
        release[done++] = seen - t;
        // Away from the key between clicks: the next click is a fresh one.
        usleep(3000);
    }

    child_stop(pid);
    XCloseDisplay(dpy);
    if (!done) {
        fprintf(stderr, "click_probe: no click changed the display\n");
        return 1;
    }
    qsort(release, (size_t)done, sizeof *release, by_value);
    qsort(press, (size_t)done, sizeof *press, by_value);
    printf("clicks=%d missed=%d release_median_ms=%.2f release_p90_ms=%.2f release_max_ms=%.2f "
           "press_median_ms=%.2f\n",
           done, failed, release[done / 2], release[done * 9 / 10], release[done - 1],
           press[done / 2]);
    free(before);
    free(now);
    free(release);
    free(press);
    return failed ? 1 : 0;
}
