// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program as a native client of a Wayland compositor and times,
// from the moment before its exec, the first buffer it attaches to a surface
// and commits, as the compositor itself traced it (libwayland's
// WAYLAND_DEBUG=server trace of every request it received, in a file); then
// lets it settle and reads its resident memory.
//
//   wayland_startup_probe --socket PATH --trace FILE [--settle MS]
//                         [--timeout MS] -- PROGRAM ARGS...
//
// The trace's time stamps come from the compositor's clock, not ours: just
// before the exec the probe connects to the compositor itself and asks for
// one round trip, whose request in the trace marks the start on that clock.
// Everything traced after the mark is the program's, so the compositor must
// have no other client at work (weston's own helpers idle once started).
// Prints one line:
//   frame_ms=45.6 rss_kib=34567
// and exits non-zero when no buffer came in time.

#define _GNU_SOURCE
#include "child.h"

#include <errno.h>
#include <regex.h>
#include <signal.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// libwayland's trace stamps are milliseconds of a 32-bit microsecond
// counter, which wraps.
static const double kStampWrapMs = 4294967.296;

static void usage(void) {
    fprintf(stderr, "usage: wayland_startup_probe --socket PATH --trace FILE [--settle MS] "
                    "[--timeout MS] -- PROGRAM ARGS...\n");
    exit(2);
}

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long file_size(const char* path) {
    FILE* file = fopen(path, "r");
    if (!file)
        return -1;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fclose(file);
    return size;
}

// One round trip on a connection of the probe's own: wl_display@1.sync with
// the new callback 2, then its wl_callback.done. The first request of a new
// client being a sync makes the mark unlike any toolkit's first request,
// which asks for the registry.
static bool mark_in_trace(const char* socket_path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (fd < 0 || strlen(socket_path) >= sizeof address.sun_path)
        return false;
    strcpy(address.sun_path, socket_path);
    if (connect(fd, (struct sockaddr*)&address, sizeof address) != 0) {
        close(fd);
        return false;
    }
    // object 1, size 12 << 16 | opcode 0 (sync), new id 2; native byte order
    const uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    bool done = write(fd, sync, sizeof sync) == (ssize_t)sizeof sync;
    // The reply: wl_callback@2.done, then wl_display@1.delete_id; the first
    // event's header is enough to know the request was dispatched (and
    // traced, which comes before).
    uint32_t header[2];
    size_t got = 0;
    while (done && got < sizeof header) {
        ssize_t n = read(fd, (char*)header + got, sizeof header - got);
        if (n <= 0)
            done = false;
        else
            got += (size_t)n;
    }
    close(fd);
    return done;
}

static pid_t spawn(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        fprintf(stderr, "wayland_startup_probe: cannot run %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }
    return pid;
}

// What the trace shows so far, read line by line from where the probe began.
typedef struct {
    FILE* file;
    char line[4096];
    size_t length;
    // Set once each is seen.
    bool marked;
    double mark_ms;
    char attached_surface[32]; // "wl_surface@14" once a buffer is attached to it
    bool drawn;
    double drawn_ms;
} trace_reader;

// Requests received, as libwayland-server traces them: "[stamp] object.request(args)";
// an object is its interface and id, "wl_surface@14" (libwayland 1.21) or
// "wl_surface#14" (1.23). Events the server sends carry " -> " and are not matched.
static regex_t mark_request, attach_request, commit_request;

static void compile_patterns(void) {
    regcomp(&mark_request,
            "^\\[ *([0-9]+\\.[0-9]+)\\] +wl_display[@#]1\\.sync\\(new id wl_callback[@#]2\\)",
            REG_EXTENDED);
    // A buffer, not nil, attached.
    regcomp(&attach_request,
            "^\\[ *([0-9]+\\.[0-9]+)\\] +(wl_surface[@#][0-9]+)\\.attach\\(wl_buffer[@#][0-9]+,",
            REG_EXTENDED);
    regcomp(&commit_request, "^\\[ *([0-9]+\\.[0-9]+)\\] +(wl_surface[@#][0-9]+)\\.commit\\(\\)",
            REG_EXTENDED);
}

static double stamp(const char* line, const regmatch_t* match) {
    return strtod(line + match[1].rm_so, NULL);
}

static bool same_object(const char* line, const regmatch_t* match, const char* object) {
    size_t length = (size_t)(match[2].rm_eo - match[2].rm_so);
    return strlen(object) == length && strncmp(line + match[2].rm_so, object, length) == 0;
}

static void read_line(trace_reader* trace) {
    const char* line = trace->line;
    regmatch_t match[3];
    if (!trace->marked) {
        if (regexec(&mark_request, line, 3, match, 0) == 0) {
            trace->marked = true;
            trace->mark_ms = stamp(line, match);
        }
        return;
    }
    if (!trace->attached_surface[0]) {
        if (regexec(&attach_request, line, 3, match, 0) == 0) {
            size_t length = (size_t)(match[2].rm_eo - match[2].rm_so);
            if (length < sizeof trace->attached_surface)
                memcpy(trace->attached_surface, line + match[2].rm_so, length);
        }
        return;
    }
    if (regexec(&commit_request, line, 3, match, 0) == 0 &&
        same_object(line, match, trace->attached_surface)) {
        trace->drawn = true;
        trace->drawn_ms = stamp(line, match);
    }
}

// Reads what was added to the trace; a line still being written is kept for
// the next call.
static void read_trace(trace_reader* trace) {
    int c;
    while (!trace->drawn && (c = fgetc(trace->file)) != EOF) {
        if (c == '\n') {
            trace->line[trace->length] = '\0';
            read_line(trace);
            trace->length = 0;
        } else if (trace->length + 1 < sizeof trace->line) {
            trace->line[trace->length++] = (char)c;
        }
    }
    clearerr(trace->file);
}

int main(int argc, char** argv) {
    const char *socket_path = NULL, *trace_path = NULL;
    double settle_ms = 500, timeout_ms = 10000;
    int i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            usage();
        if (!strcmp(argv[i], "--socket"))
            socket_path = argv[++i];
        else if (!strcmp(argv[i], "--trace"))
            trace_path = argv[++i];
        else if (!strcmp(argv[i], "--settle"))
            settle_ms = atof(argv[++i]);
        else if (!strcmp(argv[i], "--timeout"))
            timeout_ms = atof(argv[++i]);
        else
            usage();
    }
    if (i >= argc || !socket_path || !trace_path)
        usage();
    compile_patterns();

    trace_reader trace = {0};
    long start = file_size(trace_path);
    trace.file = fopen(trace_path, "r");
    if (start < 0 || !trace.file || fseek(trace.file, start, SEEK_SET) != 0) {
        fprintf(stderr, "wayland_startup_probe: cannot read the trace %s\n", trace_path);
        return 1;
    }

    double asked = now_ms();
    if (!mark_in_trace(socket_path)) {
        fprintf(stderr, "wayland_startup_probe: no round trip with the compositor at %s\n",
                socket_path);
        return 1;
    }
    double t0 = now_ms();
    pid_t pid = spawn(argv + i);
    double deadline = t0 + timeout_ms;

    while (!trace.drawn && now_ms() < deadline) {
        read_trace(&trace);
        if (!trace.drawn)
            usleep(200);
    }
    if (!trace.drawn) {
        fprintf(stderr, "wayland_startup_probe: %s within %.0f ms\n",
                trace.marked ? "no buffer committed" : "the start mark not traced", timeout_ms);
        child_stop(pid);
        return 1;
    }

    usleep((useconds_t)(settle_ms * 1000));
    long rss = child_rss_kib(pid);
    child_stop(pid);
    fclose(trace.file);

    double traced = trace.drawn_ms - trace.mark_ms;
    if (traced < 0)
        traced += kStampWrapMs;
    // The mark was traced between asking and the exec: the rest of the
    // probe's round trip (tens of microseconds) counts against the program.
    printf("frame_ms=%.2f rss_kib=%ld round_trip_ms=%.3f\n", traced, rss, t0 - asked);
    return 0;
}
