// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits the program is started under (ulimit -n, ulimit -v), checked
// before anything else spends them. Below what a session needs, the
// platform, GLib or fontconfig would fail at a random point on the way up,
// by an abort, a trap, a crash or a window that never answers; the program
// says instead, in one line, which limit is too low and what it needs.

namespace scicalc {

// Call first in main, before any thread exists. Raises a soft limit that is
// too low up to what is needed where the hard limit allows it. Where the
// address space is limited at all, keeps every thread's allocations in the
// one arena of the main thread: the C library otherwise reserves 64 MiB of
// address space for each thread that allocates (Qt's X11 event reader and
// its D-Bus thread among them), which used up most of a limit that the
// program itself fits in. Returns false, after printing the one line, when
// the program cannot start within a limit.
bool FitWithinProcessLimits();

} // namespace scicalc
