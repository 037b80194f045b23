// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How start-up reaches the displays before Qt starts its platform (see
// PlatformChoice.h): the X server with the very connection the X11
// platform would make, the Wayland compositor by asking for its globals,
// and the plugin files on disk.
//
// Each wait is bounded: a server that accepts the connection and then says
// nothing (a stopped X server, a socket that speaks no Wayland) is reported
// after kDisplayProbeTimeout instead of leaving start-up hanging silently.

#include "ui/startup/PlatformChoice.h"

#include <chrono>

namespace scicalc {

// Long enough for a server on a loaded machine, short enough that the user
// still connects the message with starting the program.
inline constexpr std::chrono::milliseconds kDisplayProbeTimeout{5000};

PlatformProbes RealPlatformProbes();

} // namespace scicalc
