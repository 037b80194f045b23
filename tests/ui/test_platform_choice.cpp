// SPDX-License-Identifier: GPL-3.0-or-later
// The platform start-up chooses before Qt starts, on a machine of fakes:
// what the user named, native Wayland where it can be, X11 otherwise, the
// one line when nothing can be reached or a name is no platform's, and the
// plugin loaded ahead of Qt.

#include "ui/startup/PlatformChoice.h"
#include "ui/startup/StartupWarmUp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace scicalc {
namespace {

using Environment = std::map<std::string, std::string>;

const std::string kPlugins = "/usr/lib/qt6/plugins";
const std::vector<std::string> kWaylandPlugins = {kPlugins + "/platforms/libqwayland-generic.so",
                                                  kPlugins + "/platforms/libqwayland-egl.so"};
const std::string kAdvice = "; run it inside a graphical session";
// The other platforms installed, by the names their plugins offer.
const std::vector<std::string> kOtherPlatforms = {"offscreen", "minimal", "linuxfb", "eglfs"};

// A machine with the X display ":0", a compositor with xdg-shell at
// /run/user/7/wayland-0, one without at .../wayland-1, one that never
// answers at .../silent, and the plugin files given. Notes every display
// asked, in order.
struct FakeMachine {
    std::vector<std::string> pluginFiles;
    // X displays and Wayland sockets share one list, so the order between the two kinds is checked
    // too.
    std::vector<std::string> asked;

    PlatformProbes Probes() {
        return {[this](const std::string& name, const std::string&) -> std::string {
                    asked.push_back(name);
                    return name == ":0" ? "" : "nobody there";
                },
                [this](const std::string& path) -> WaylandAnswer {
                    asked.push_back(path);
                    if (path == "/run/user/7/wayland-0")
                        return {"", true};
                    if (path == "/run/user/7/wayland-1")
                        return {"", false};
                    if (path == "/run/user/7/silent")
                        return {"it does not answer"};
                    return {"nobody there"};
                },
                [this](const std::string& path) {
                    return std::find(pluginFiles.begin(), pluginFiles.end(), path) !=
                           pluginFiles.end();
                },
                [](const std::string& folder, const std::string& name) {
                    return folder == kPlugins + "/platforms" &&
                           std::ranges::find(kOtherPlatforms, name) != kOtherPlatforms.end();
                }};
    }
};

// The cases name the members they set, and C++ requires those names in the order of declaration
// here. Members left out take these defaults, so a case states only what is special about it.
struct ChoiceCase {
    const char* name;
    Environment environment;
    std::vector<const char*> arguments = {};
    std::string platform = "";           // "" when none can start
    bool named = false;                  // by the user, so left where the user put it
    std::string failure = "";            // when none can
    std::vector<std::string> asked = {}; // the displays probed, in order
    // Both plugins are installed unless a case says otherwise, so a case sets this only to take a
    // plugin away or to move it to another folder.
    std::vector<std::string> pluginFiles = kWaylandPlugins;
};

// Must stay above the table, whose entries join it into socket paths while they are being
// initialised.
const std::string kRuntime7 = "/run/user/7";

const ChoiceCase kChoices[] = {
    // Unnamed, outside Wayland: X11.
    {.name = "an X11 desktop",
     .environment = {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
     .platform = "xcb",
     .asked = {":0"}},
    {.name = "no display at all",
     .environment = {},
     .failure = "no display to open (DISPLAY is not set)" + kAdvice},
    {.name = "a dead X server",
     .environment = {{"DISPLAY", ":5"}},
     .failure = "cannot open the display \":5\" (nobody there)" + kAdvice,
     .asked = {":5"}},
    {.name = "the display of the command line",
     .environment = {{"DISPLAY", ":5"}},
     .arguments = {"-display", ":0"},
     .platform = "xcb",
     .asked = {":0"}},

    // Unnamed, in a Wayland session: native where it can be, else XWayland.
    {.name = "a compositor with xdg-shell",
     .environment = {{"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "wayland",
     .asked = {kRuntime7 + "/wayland-0"}},
    {.name = "a Wayland session without WAYLAND_DISPLAY asks wayland-0",
     .environment = {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", kRuntime7}},
     .platform = "wayland",
     .asked = {kRuntime7 + "/wayland-0"}},
    {.name = "a compositor by its full path",
     .environment = {{"WAYLAND_DISPLAY", kRuntime7 + "/wayland-0"}},
     .platform = "wayland",
     .asked = {kRuntime7 + "/wayland-0"}},
    {.name = "a connection handed over cannot be asked",
     .environment = {{"WAYLAND_SOCKET", "3"}},
     .platform = "wayland"},
    {.name = "the Wayland plugin in the user's plugin path",
     .environment = {{"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"QT_PLUGIN_PATH", "/opt/a:/opt/qt"}},
     .platform = "wayland",
     .asked = {kRuntime7 + "/wayland-0"},
     .pluginFiles = {"/opt/qt/platforms/libqwayland-generic.so"}},
    {.name = "an empty WAYLAND_SOCKET, which libwayland cannot use: XWayland",
     .environment = {{"WAYLAND_SOCKET", ""},
                     {"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {":0"}},
    {.name = "a WAYLAND_SOCKET that is no number, and no X11",
     .environment = {{"WAYLAND_SOCKET", "x"}},
     .failure = "cannot use the Wayland connection in WAYLAND_SOCKET (\"x\" is not a file "
                "descriptor)" +
                kAdvice},
    {.name = "an empty WAYLAND_DISPLAY is no name for wayland-0",
     .environment = {{"XDG_SESSION_TYPE", "wayland"},
                     {"WAYLAND_DISPLAY", ""},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {kRuntime7 + "/", ":0"}},
    {.name = "no xdg-shell: XWayland",
     .environment = {{"WAYLAND_DISPLAY", "wayland-1"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {kRuntime7 + "/wayland-1", ":0"}},
    {.name = "no Wayland plugin: XWayland, the compositor unasked",
     .environment = {{"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {":0"},
     .pluginFiles = {}},
    {.name = "a silent compositor: XWayland",
     .environment = {{"WAYLAND_DISPLAY", "silent"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {kRuntime7 + "/silent", ":0"}},
    {.name = "neither: the compositor is what is missing",
     .environment = {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/8"}},
     .failure = "cannot reach the Wayland compositor at \"/run/user/8/wayland-0\" (nobody there)" +
                kAdvice,
     .asked = {"/run/user/8/wayland-0"}},
    {.name = "no xdg-shell and no X11",
     .environment = {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", kRuntime7}},
     .failure = "cannot use the Wayland compositor at \"/run/user/7/wayland-1\" (it offers no "
                "xdg-shell windows)" +
                kAdvice,
     .asked = {kRuntime7 + "/wayland-1"}},
    {.name = "no Wayland plugin and no X11",
     .environment = {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRuntime7}},
     .failure = "cannot use the Wayland compositor at \"/run/user/7/wayland-0\" (Qt's Wayland "
                "plugin is not installed)" +
                kAdvice,
     .pluginFiles = {}},
    {.name = "no runtime folder",
     .environment = {{"WAYLAND_DISPLAY", "wayland-0"}},
     .failure = "cannot reach the Wayland compositor \"wayland-0\" (XDG_RUNTIME_DIR is not set)" +
                kAdvice},

    // Named by the user: as given.
    {.name = "named Wayland needs no xdg-shell",
     .environment = {{"QT_QPA_PLATFORM", "wayland"},
                     {"WAYLAND_DISPLAY", "wayland-1"},
                     {"XDG_RUNTIME_DIR", kRuntime7}},
     .platform = "wayland",
     .named = true,
     .asked = {kRuntime7 + "/wayland-1"}},
    {.name = "named X11 in a Wayland session",
     .environment = {{"QT_QPA_PLATFORM", "xcb"},
                     {"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .named = true,
     .asked = {":0"}},
    {.name = "a named compositor that is missing",
     .environment = {{"QT_QPA_PLATFORM", "wayland-egl"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"WAYLAND_DISPLAY", "wayland-9"}},
     .named = true,
     .failure = "cannot reach the Wayland compositor at \"/run/user/7/wayland-9\" (nobody there)" +
                kAdvice,
     .asked = {kRuntime7 + "/wayland-9"}},
    {.name = "named Wayland without its plugin",
     .environment = {{"QT_QPA_PLATFORM", "wayland-egl"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"WAYLAND_DISPLAY", "wayland-0"}},
     .named = true,
     .failure = "cannot use the Wayland compositor at \"/run/user/7/wayland-0\" (Qt's Wayland "
                "plugin is not installed)" +
                kAdvice,
     .pluginFiles = {kPlugins + "/platforms/libqwayland-generic.so"}},
    {.name = "a named list: the first that can start",
     .environment = {{"QT_QPA_PLATFORM", "wayland;xcb"},
                     {"XDG_RUNTIME_DIR", kRuntime7},
                     {"WAYLAND_DISPLAY", "wayland-9"},
                     {"DISPLAY", ":0"}},
     .platform = "xcb",
     .named = true,
     .asked = {kRuntime7 + "/wayland-9", ":0"}},
    {.name = "a list with options",
     .environment = {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype;xcb"}},
     .platform = "offscreen",
     .named = true},
    {.name = "an empty setting counts as unset",
     .environment = {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}},
     .platform = "xcb",
     .asked = {":0"}},
    {.name = "the command line wins, its last",
     .environment = {{"QT_QPA_PLATFORM", "xcb"}},
     .arguments = {"-platform", "minimal", "--platform", "offscreen"},
     .platform = "offscreen",
     .named = true},
    {.name = "a framebuffer needs no display",
     .environment = {},
     .arguments = {"-platform", "linuxfb"},
     .platform = "linuxfb",
     .named = true},

    // Named, but no platform's name: refused, with the ones that would work.
    {.name = "a name no plugin offers",
     .environment = {{"DISPLAY", ":0"}},
     .arguments = {"-platform", "junk"},
     .named = true,
     .failure = "there is no platform named \"junk\" (the ones that can show the window here: xcb)",
     .asked = {":0"}},
    {.name = "a name no plugin offers, in the environment, where both would work",
     .environment = {{"QT_QPA_PLATFORM", "junk"},
                     {"DISPLAY", ":0"},
                     {"WAYLAND_DISPLAY", "wayland-0"},
                     {"XDG_RUNTIME_DIR", kRuntime7}},
     .named = true,
     .failure = "there is no platform named \"junk\" (the ones that can show the window here: "
                "xcb, wayland)",
     .asked = {":0", kRuntime7 + "/wayland-0"}},
    {.name = "an empty name on the command line is no platform's",
     .environment = {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}},
     .arguments = {"-platform", ""},
     .named = true,
     .failure = "there is no platform named \"\" (the ones that can show the window here: xcb)",
     .asked = {":0"}},
    {.name = "a list that names nothing, and no display either",
     .environment = {},
     .arguments = {"-platform", ";;;"},
     .named = true,
     .failure = "there is no platform named \";;;\", and neither xcb nor wayland can start here" +
                kAdvice},
    {.name = "an installed platform needing a device is left to Qt",
     .environment = {},
     .arguments = {"-platform", "eglfs"},
     .platform = "eglfs",
     .named = true},
};

PlatformChoice Choose(const Environment& environment, std::vector<const char*> arguments,
                      FakeMachine& machine) {
    // Takes the place of the program name that comes first in argv. The vector is a copy, so the
    // case in the table keeps its arguments unchanged.
    arguments.insert(arguments.begin(), "scicalc");
    // Behaves like getenv: null for a variable that is not set, an empty string for one set to
    // nothing. The cases with empty settings depend on that difference. The pointer returned leads
    // into the map, so it is good only while environment lives unchanged.
    const auto lookup = [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    // The argument array has no null at its end, unlike a real argv, so the count alone marks
    // where it stops.
    return ChoosePlatform(lookup, int(arguments.size()), arguments.data(), kPlugins,
                          machine.Probes());
}

TEST(PlatformChoice, FollowsTheUserThenWaylandThenX11) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, so asked starts empty and holds the probes of this choice
        // only.
        FakeMachine machine{c.pluginFiles, {}};
        const PlatformChoice choice = Choose(c.environment, c.arguments, machine);
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.failure, c.failure);
        // Compares number and order as well as names, so a display asked twice, or one asked
        // needlessly after a platform was found, fails the case.
        EXPECT_EQ(machine.asked, c.asked);
        // Checked for failures too: a platform the user named still counts as named when it cannot
        // start.
        EXPECT_EQ(choice.named, c.named);
    }
}

// Qt loads its platform plugin from its own folder unless the user gives
// another place; only then may start-up load the X11 plugin ahead of Qt.
TEST(PlatformChoice, LoadsTheX11PluginEarlyOnlyFromQtsOwnFolder) {
    struct Case {
        const char* name;
        Environment environment;
        std::vector<const char*> arguments;
        // The plugin file to load ahead of Qt, or "" when Qt must be left to load its own.
        std::string early;
    };
    // The fake machine's file list does not hold this file, yet it is expected below: the path
    // follows from the choice, not from a search for the plugin.
    const std::string own = kPlugins + "/platforms/libqxcb.so";
    // Each case has the reachable display ":0", so an empty result comes from the other settings
    // or arguments and not from a dead X server. Those results are of two kinds: the platform is
    // not X11, or the user has given another place for plugins. An argument such as -style changes
    // neither, so the early load stays.
    const Case cases[] = {
        {"an X11 desktop", {{"DISPLAY", ":0"}}, {}, own},
        {"X11 named", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}, {}, own},
        {"X11 on the command line", {{"DISPLAY", ":0"}}, {"--platform", "xcb"}, own},
        {"X11 named under Wayland",
         {{"DISPLAY", ":0"},
          {"WAYLAND_DISPLAY", "/run/user/7/wayland-0"},
          {"QT_QPA_PLATFORM", "xcb"}},
         {},
         own},
        {"other arguments", {{"DISPLAY", ":0"}}, {"-style", "fusion"}, own},
        {"empty settings count as unset",
         {{"DISPLAY", ":0"}, {"QT_PLUGIN_PATH", ""}, {"QT_QPA_PLATFORM_PLUGIN_PATH", ""}},
         {},
         own},
        {"native Wayland",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "/run/user/7/wayland-0"}},
         {},
         ""},
        {"another platform", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, {}, ""},
        {"the user's plugin path", {{"DISPLAY", ":0"}, {"QT_PLUGIN_PATH", "/opt/qt"}}, {}, ""},
        {"the user's platform path",
         {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}},
         {},
         ""},
        {"a platform path argument", {{"DISPLAY", ":0"}}, {"-platformpluginpath", "/opt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Wayland plugins must be present for the native Wayland case; without them the choice
        // would fall back to X11 and the early file would no longer be empty.
        FakeMachine machine{kWaylandPlugins, {}};
        EXPECT_EQ(EarlyPluginFile(Choose(c.environment, c.arguments, machine)), c.early);
    }
}

} // namespace
} // namespace scicalc
