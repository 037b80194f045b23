// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How start-up reaches the displays before Qt starts its platform: the X
// server with the very connection the X11 platform would make, the Wayland
// compositor by asking for its globals, and the platform plugins on disk.
//
// Each wait is bounded, and none needs a thread: a server that accepts the
// connection and then says nothing (a stopped X server, a socket that
// speaks no Wayland) is reported after kDisplayProbeTimeout instead of
// leaving start-up hanging silently.

#include <chrono>
#include <string>

namespace scicalc {

// Long enough for a server on a loaded machine, short enough that the user
// still connects the message with starting the program.
inline constexpr std::chrono::milliseconds kDisplayProbeTimeout{5000};

// Opens the X display of that name (as in DISPLAY) and checks that its
// screen can be drawn on; "" when it can, otherwise why not. The connection
// stays open until Qt's platform is up: an X server started without
// -noreset (xvfb-run starts it so) starts afresh when its last client
// leaves, and would turn the platform's own connection away meanwhile.
//
// libxcb has no timeout of its own, so a timer bounds the wait; should the
// server not have answered when it fires, the program writes
// "scicalc: " + lineIfSilent and ends with status 1 there and then (a
// thread blocked in libxcb cannot be called back, and nothing else is
// running yet that would need to be wound down).
std::string ProbeX11Display(const std::string& name, const std::string& lineIfSilent);

struct WaylandAnswer {
    std::string problem; // "" when a compositor answered, else why not
    bool offersXdgShell = false;
};

// Connects to the Wayland socket at socketPath (a full path), asks for its
// globals and waits at most timeout for the complete list. It needs no
// Wayland library: the two requests and the three events it deals in are a
// few bytes of the protocol's wire format.
WaylandAnswer AskWaylandCompositor(const std::string& socketPath,
                                   std::chrono::milliseconds timeout);

// Whether a platform plugin in folder offers the platform name: by Qt's
// naming of its own plugins ("libq" + name + ".so"), else by the names a
// plugin file declares in its metadata.
bool PluginOffersPlatform(const std::string& folder, const std::string& name);

} // namespace scicalc
