// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every desktop probe does with the program it starts, whatever the
// display server: read its memory, and end it.

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// VmRSS of the process in KiB, or -1.
long child_rss_kib(pid_t pid);

// Ends the child (SIGTERM, then SIGKILL after a grace period) and reaps it.
void child_stop(pid_t pid);

#ifdef __cplusplus
}
#endif
