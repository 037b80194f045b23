// SPDX-License-Identifier: GPL-3.0-or-later
// The probe start-up makes before Qt's platform: which platforms Qt will
// try, which display each needs, and the one line when none can be reached.

#include "ui/startup/DisplayProbe.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace scicalc {
namespace {

using Environment = std::map<std::string, std::string>;

// Answers as getenv does: a null pointer for a name not in the map, otherwise the value's text.
// The lambda holds a reference and the pointers it returns lie inside the map, so the map must
// outlive the lookup and stay unchanged meanwhile.
EnvironmentLookup LookupIn(const Environment& environment) {
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

// Puts the program name in front, where argv[0] belongs, so a case without arguments still gives a
// count of 1. There is no closing null pointer: callers pass the size as the count.
std::vector<const char*> Arguments(std::vector<const char*> extra) {
    extra.insert(extra.begin(), "scicalc");
    return extra;
}

// The platforms are compared as a vector, so their order, first choice first, is part of the
// expectation.
struct ChoiceCase {
    const char* name;
    Environment environment;
    std::vector<const char*> arguments;
    std::vector<std::string> platforms;
};

// A setting is split at ";" and each entry loses its options from ":" on:
// "offscreen:fontengine=freetype;xcb" gives offscreen, then xcb. Signs of Wayland only put wayland
// ahead of xcb, while asking for wayland outright leaves no fallback. Of several platform
// arguments the last counts, with one dash or two.
const ChoiceCase kChoices[] = {
    {"nothing set", {}, {}, {"xcb"}},
    {"an X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {}, {"xcb"}},
    {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}}, {}, {"wayland", "xcb"}},
    {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-1"}}, {}, {"wayland", "xcb"}},
    {"asked for", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, {}, {"wayland"}},
    {"a list with options",
     {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype;xcb"}},
     {},
     {"offscreen", "xcb"}},
    {"an empty setting counts as unset", {{"QT_QPA_PLATFORM", ""}}, {}, {"xcb"}},
    {"the command line wins",
     {{"QT_QPA_PLATFORM", "xcb"}},
     {"-platform", "minimal", "--platform", "offscreen"},
     {"offscreen"}},
};

TEST(DisplayProbe, TriesThePlatformsQtWillTry) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        const auto argv = Arguments(c.arguments);
        EXPECT_EQ(PlatformsQtWillTry(LookupIn(c.environment), int(argv.size()), argv.data()),
                  c.platforms);
    }
}

// Connectors that reach only the displays named here, and note every try.
struct FakeDisplays {
    // Both connectors write to the one tried list, so it also shows the order in which Wayland and
    // X11 were attempted.
    std::vector<std::string> liveX11, liveWayland, tried;
    DisplayConnectors Connectors() {
        // Copied into both returned lambdas, since this local is gone by the time they run. They
        // still point at this object, which must therefore outlive the connectors.
        const auto reach = [this](const std::vector<std::string>& live, const std::string& name) {
            tried.push_back(name);
            return std::find(live.begin(), live.end(), name) != live.end() ? "" : "nobody there";
        };
        return {
            [this, reach](const std::string& name) -> std::string { return reach(liveX11, name); },
            [this, reach](const std::string& path) -> std::string {
                return reach(liveWayland, path);
            }};
    }
};

// An empty tried list means that the answer must come from the settings alone, without calling a
// connector.
struct ReachCase {
    const char* name;
    Environment environment;
    std::vector<const char*> arguments;
    std::string message; // "" when it starts
    std::vector<std::string> tried;
};

// Defined above kReaches because that table joins it to its messages while being initialised, and
// objects in one source file are initialised in order of definition.
const std::string kAdvice = "; run it inside a graphical session";

// A relative socket name is joined to XDG_RUNTIME_DIR, with wayland-0 as the default name:
// "/run/user/7" gives "/run/user/7/wayland-0". A full path is used as it stands. In a Wayland
// session with a dead compositor, ":0" is tried next; with no DISPLAY either, the message keeps to
// the compositor, the first choice.
const ReachCase kReaches[] = {
    {"a live X server", {{"DISPLAY", ":0"}}, {}, "", {":0"}},
    {"no DISPLAY", {}, {}, "no display to open (DISPLAY is not set)" + kAdvice, {}},
    {"a dead X server",
     {{"DISPLAY", ":5"}},
     {},
     "cannot open the display \":5\" (nobody there)" + kAdvice,
     {":5"}},
    {"the display of the command line", {{"DISPLAY", ":5"}}, {"-display", ":0"}, "", {":0"}},
    {"a live compositor",
     {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
     {},
     "",
     {"/run/user/7/wayland-0"}},
    {"a missing compositor",
     {{"QT_QPA_PLATFORM", "wayland-egl"},
      {"XDG_RUNTIME_DIR", "/run/user/7"},
      {"WAYLAND_DISPLAY", "wayland-9"}},
     {},
     "cannot reach the Wayland compositor at \"/run/user/7/wayland-9\" (nobody there)" + kAdvice,
     {"/run/user/7/wayland-9"}},
    {"a compositor by its full path",
     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/run/user/7/wayland-0"}},
     {},
     "",
     {"/run/user/7/wayland-0"}},
    {"no runtime folder",
     {{"QT_QPA_PLATFORM", "wayland"}},
     {},
     "cannot reach the Wayland compositor \"wayland-0\" (XDG_RUNTIME_DIR is not set)" + kAdvice,
     {}},
    {"a handed-over Wayland connection",
     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "3"}},
     {},
     "",
     {}},
    {"a Wayland session falls back to X11",
     {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/8"}, {"DISPLAY", ":0"}},
     {},
     "",
     {"/run/user/8/wayland-0", ":0"}},
    {"neither in a Wayland session: the compositor is what is missing",
     {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/8"}},
     {},
     "cannot reach the Wayland compositor at \"/run/user/8/wayland-0\" (nobody there)" + kAdvice,
     {"/run/user/8/wayland-0"}},
    {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, "", {}},
    {"a framebuffer needs no display", {}, {"-platform", "linuxfb"}, "", {}},
};

TEST(DisplayProbe, SaysWhyNoDisplayCanBeReached) {
    for (const ReachCase& c : kReaches) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no attempt carries over. Only ":0" and user 7's wayland-0
        // answer; ":5", wayland-9 and user 8's socket are dead.
        FakeDisplays displays{{":0"}, {"/run/user/7/wayland-0"}, {}};
        const auto argv = Arguments(c.arguments);
        EXPECT_EQ(UnreachableDisplayMessage(LookupIn(c.environment), int(argv.size()), argv.data(),
                                            displays.Connectors()),
                  c.message);
        // The message alone would not show a needless attempt or a wrong order.
        EXPECT_EQ(displays.tried, c.tried);
    }
}

// A Unix socket at path; listening or left behind by a compositor that died.
int BindSocket(const std::string& path, bool listening) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array: snprintf stays within it and ends the text with a null, but
    // cuts a longer path short.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (listening)
        EXPECT_EQ(listen(fd, 1), 0);
    else
        close(fd);
    // Closing a bound socket leaves its file in the folder, which is what makes it stale rather
    // than missing. A listening descriptor passes to the caller, who must close it.
    return listening ? fd : -1;
}

TEST(DisplayProbe, ConnectsToTheWaylandSocketForReal) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    const int live = BindSocket(folder + "/live", true);
    BindSocket(folder + "/stale", false);
    const DisplayConnectors real = RealDisplayConnectors();
    // Nobody calls accept: the kernel completes the connection from the listen queue, so this
    // cannot block the test.
    EXPECT_EQ(real.Wayland(folder + "/live"), "");
    EXPECT_EQ(real.Wayland(folder + "/stale"), "no compositor listens on it");
    EXPECT_EQ(real.Wayland(folder + "/missing"), "no such socket");
    close(live);
}

} // namespace
} // namespace scicalc
