// SPDX-License-Identifier: GPL-3.0-or-later
// Which X11 plugin start-up loads ahead of Qt: the default one, and only
// where Qt itself would load that one.

#include "ui/startup/EarlyPlatformPlugin.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace scicalc {
namespace {

// Checks a table of environments and command lines against the file that DefaultX11PluginFile
// picks. Each row becomes a lookup function and an argument list, and its loadsEarly flag decides
// whether the full path of the xcb plugin is expected or none. A separate test varies the plugin
// folder instead.
struct PluginCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<const char*> arguments;
    bool loadsEarly;
};

// Without DISPLAY nothing loads early. Asking for xcb in the environment outweighs signs of
// Wayland, yet a platform argument rules the early load out even when it names xcb, as "--platform
// xcb" shows. Unrelated arguments such as "-style fusion" change nothing.
const PluginCase kCases[] = {
    {"an X11 desktop", {{"DISPLAY", ":0"}}, {}, true},
    {"X11 asked for", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}, {}, true},
    {"X11 asked for under Wayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}},
     {},
     true},
    {"no display", {}, {}, false},
    {"another platform", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
    {"a Wayland session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, {}, false},
    {"a Wayland display", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
    {"the user's plugin path", {{"DISPLAY", ":0"}, {"QT_PLUGIN_PATH", "/opt/qt"}}, {}, false},
    {"the user's platform path",
     {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt"}},
     {},
     false},
    {"a platform argument", {{"DISPLAY", ":0"}}, {"-platform", "offscreen"}, false},
    {"a two-dash platform argument", {{"DISPLAY", ":0"}}, {"--platform", "xcb"}, false},
    {"a platform path argument", {{"DISPLAY", ":0"}}, {"-platformpluginpath", "/opt"}, false},
    {"other arguments", {{"DISPLAY", ":0"}}, {"-style", "fusion"}, true},
    {"empty settings count as unset",
     {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}, {"QT_PLUGIN_PATH", ""}},
     {},
     true},
};

TEST(EarlyPlatformPlugin, IsTheDefaultX11PluginWhereQtLoadsThatOne) {
    for (const PluginCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Returns a null pointer for an unset name; the text it returns otherwise belongs to the
        // table, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        std::vector<const char*> argv = {"scicalc"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string plugin =
            DefaultX11PluginFile(lookup, int(argv.size()), argv.data(), "/usr/lib/qt6/plugins");
        // The path is the given folder followed by "/platforms/libqxcb.so".
        EXPECT_EQ(plugin, c.loadsEarly ? "/usr/lib/qt6/plugins/platforms/libqxcb.so" : "");
    }
}

TEST(EarlyPlatformPlugin, IsNoneWithoutAPluginFolder) {
    // Sets DISPLAY alone, as the first row of kCases does, so the folder is what differs. The name
    // is wrapped in std::string because == on two char pointers would compare addresses.
    const auto lookup = [](const char* name) -> const char* {
        return std::string(name) == "DISPLAY" ? ":0" : nullptr;
    };
    const char* argv[] = {"scicalc"};
    EXPECT_EQ(DefaultX11PluginFile(lookup, 1, argv, ""), "");
}

} // namespace
} // namespace scicalc
