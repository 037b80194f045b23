// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/ProcessLimits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>

namespace scicalc {
namespace {

// The descriptors a session holds at most beyond those it inherits: the
// display's connection, Qt's and GLib's wake-up descriptors, the probe's
// pipe for libxcb's messages, the font configuration and the font file
// being read, Qt's look through its plugin folders, and the accessibility
// bridge's bus connection. Measured: with one fewer, Qt's plugin look
// already fails now and then (and says so), and with three fewer the
// main thread waits for ever on the X server.
constexpr rlim_t kDescriptorsNeeded = 7;

// The address space a session grows by from the start of main, where the
// program and Qt's libraries are already mapped: Qt's platform plugin and
// the libraries it loads, the threads' stacks, the font files, the heap and
// the window's shared-memory images; measured on a whole session (the About
// window and a message box shown), with a fifth to spare.
constexpr rlim_t kAddressSpaceGrowthMiB = 48;

constexpr rlim_t kMiB = 1024 * 1024;

// The descriptors open now, counted only where the limit is low enough for
// it to matter (and for the count to be quick).
rlim_t OpenDescriptors(rlim_t below) {
    rlim_t open = 0;
    for (rlim_t fd = 0; fd < below; ++fd)
        if (fcntl(int(fd), F_GETFD) != -1)
            ++open;
    return open;
}

// Raises the soft limit to wanted where the hard one allows it.
bool RaiseTo(int resource, rlimit& limit, rlim_t wanted) {
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return false;
    limit.rlim_cur = wanted;
    return setrlimit(resource, &limit) == 0;
}

bool EnoughDescriptors() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY ||
        files.rlim_cur >= 4 * kDescriptorsNeeded)
        return true;
    const rlim_t wanted = OpenDescriptors(files.rlim_cur) + kDescriptorsNeeded;
    if (files.rlim_cur >= wanted || RaiseTo(RLIMIT_NOFILE, files, wanted))
        return true;
    std::fprintf(stderr,
                 "scicalc: cannot start with at most %llu open files (ulimit -n %llu); it needs "
                 "%llu\n",
                 static_cast<unsigned long long>(files.rlim_cur),
                 static_cast<unsigned long long>(files.rlim_cur),
                 static_cast<unsigned long long>(wanted));
    return false;
}

// The address space mapped now, from the kernel's account of the process;
// 0 where it cannot be read.
rlim_t MappedNow() {
    FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr)
        return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
            break;
    std::fclose(status);
    return rlim_t(kib) * 1024;
}

bool EnoughAddressSpace() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return true;
    mallopt(M_ARENA_MAX, 1);
    const rlim_t wanted = MappedNow() + kAddressSpaceGrowthMiB * kMiB;
    if (space.rlim_cur >= wanted || RaiseTo(RLIMIT_AS, space, wanted))
        return true;
    std::fprintf(stderr,
                 "scicalc: cannot start within an address space of %llu MiB (ulimit -v %llu); it "
                 "needs %llu MiB\n",
                 static_cast<unsigned long long>(space.rlim_cur / kMiB),
                 static_cast<unsigned long long>(space.rlim_cur / 1024),
                 static_cast<unsigned long long>((wanted + kMiB - 1) / kMiB));
    return false;
}

} // namespace

bool FitWithinProcessLimits() {
    return EnoughDescriptors() && EnoughAddressSpace();
}

} // namespace scicalc
