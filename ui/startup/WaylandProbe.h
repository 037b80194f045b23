// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks a Wayland compositor, before Qt starts, whether it answers at all and
// whether it offers the desktop windows the program needs (xdg-shell's
// xdg_wm_base).
//
// A socket can accept a connection and then never answer (a compositor that
// hangs, a program that is no compositor), and Qt's Wayland platform would
// then wait for ever. The probe waits a bounded time for the list of globals
// and leaves; it needs no Wayland library: the two requests and the three
// events it deals in are a few bytes of the protocol's wire format.

#include <chrono>
#include <string>

namespace scicalc {

struct WaylandAnswer {
    std::string problem; // "" when a compositor answered, else why not
    bool offersXdgShell = false;
};

// Connects to the socket at socketPath (a full path), asks for its globals
// and waits at most timeout for the complete list.
WaylandAnswer AskWaylandCompositor(const std::string& socketPath,
                                   std::chrono::milliseconds timeout);

} // namespace scicalc
