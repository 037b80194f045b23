// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and times, from the moment before its exec, the first map
// of its top-level window and the first frame in which that window shows its
// finished content, as read back from the X server; then lets it settle and
// reads its resident memory.
//
//   startup_probe [--size WxH] [--settle MS] [--timeout MS] [--export-t0]
//                 --finished CRITERION -- PROGRAM ARGS...
//
// --export-t0 hands the start time to the program as PROBE_T0_MS (monotonic
// milliseconds), for programs instrumented with their own time stamps while
// looking for where start-up goes.
//
// CRITERION is X,Y,W,H,R,G,B,TOLERANCE,COUNT (see xprobe.h). Prints one line:
//   map_ms=12.3 frame_ms=45.6 rss_kib=34567
// and exits non-zero when the window or its content did not appear in time.

#include "xprobe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void usage(void) {
    fprintf(stderr, "usage: startup_probe [--size WxH] [--settle MS] [--timeout MS] [--export-t0] "
                    "--finished X,Y,W,H,R,G,B,TOL,COUNT -- PROGRAM ARGS...\n");
    exit(2);
}

int main(int argc, char** argv) {
    int width = 0, height = 0;
    double settle_ms = 500, timeout_ms = 10000;
    xp_criterion finished;
    bool have_criterion = false, export_t0 = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        }
        if (!strcmp(argv[i], "--export-t0")) {
            export_t0 = true;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        if (!strcmp(argv[i], "--size")) {
            if (sscanf(argv[++i], "%dx%d", &width, &height) != 2)
                usage();
        } else if (!strcmp(argv[i], "--settle")) {
            settle_ms = atof(argv[++i]);
        } else if (!strcmp(argv[i], "--timeout")) {
            timeout_ms = atof(argv[++i]);
        } else if (!strcmp(argv[i], "--finished")) {
            have_criterion = xp_parse_criterion(argv[++i], &finished);
            if (!have_criterion)
                usage();
        } else {
            usage();
        }
    }
    if (i >= argc || !have_criterion)
        usage();

    Display* dpy = xp_open();
    // Every top-level window is a child of the root: selecting its
    // substructure notices before the start means no map can be missed.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    double t0 = xp_now_ms();
    if (export_t0) {
        char text[32];
        snprintf(text, sizeof text, "%.3f", t0);
        setenv("PROBE_T0_MS", text, 1);
    }
    pid_t pid = xp_spawn(argv + i);
    double deadline = t0 + timeout_ms;

    double map_at = 0;
    Window win = xp_wait_map(dpy, width, height, deadline, &map_at);
    if (!win) {
        fprintf(stderr, "startup_probe: no window mapped within %.0f ms\n", timeout_ms);
        child_stop(pid);
        return 1;
    }

    // Poll the finished-content rectangle. Each read is one round trip to
    // the server, well under a millisecond; the short sleep keeps the probe
    // from crowding the single-threaded server the program is talking to.
    double frame_at = 0;
    while (xp_now_ms() < deadline) {
        if (xp_count_matching(dpy, win, &finished) >= finished.count) {
            frame_at = xp_now_ms();
            break;
        }
        usleep(100);
    }
    if (!frame_at) {
        fprintf(stderr, "startup_probe: finished content not seen within %.0f ms\n", timeout_ms);
        child_stop(pid);
        return 1;
    }

    usleep((useconds_t)(settle_ms * 1000));
    long rss = child_rss_kib(pid);
    child_stop(pid);
    XCloseDisplay(dpy);

    printf("map_ms=%.2f frame_ms=%.2f rss_kib=%ld\n", map_at - t0, frame_at - t0, rss);
    return 0;
}
