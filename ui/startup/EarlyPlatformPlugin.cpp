// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/EarlyPlatformPlugin.h"

#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

namespace scicalc {
namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Qt reads "-platform NAME" and "-platformpluginpath PATH", with one dash
// or two, anywhere on the command line.
bool NamesPlatformOnCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i] == nullptr ? "" : argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform" || argument == "-platformpluginpath")
            return true;
    }
    return false;
}

} // namespace

std::string DefaultX11PluginFile(const EnvironmentLookup& environment, int argc,
                                 const char* const* argv, const std::string& pluginFolder) {
    if (NamesPlatformOnCommandLine(argc, argv) || pluginFolder.empty())
        return {};
    if (!IsSet(environment("DISPLAY")) || IsSet(environment("QT_PLUGIN_PATH")) ||
        IsSet(environment("QT_QPA_PLATFORM_PLUGIN_PATH")))
        return {};
    const char* platform = environment("QT_QPA_PLATFORM");
    if (IsSet(platform)) {
        if (std::strcmp(platform, "xcb") != 0)
            return {};
    } else {
        // Unasked, Qt starts its Wayland plugin in a Wayland session.
        const char* session = environment("XDG_SESSION_TYPE");
        if (IsSet(environment("WAYLAND_DISPLAY")) ||
            (IsSet(session) && std::strcmp(session, "wayland") == 0))
            return {};
    }
    return pluginFolder + "/platforms/libqxcb.so";
}

void LoadX11PlatformPluginEarly(int argc, char** argv) {
    const std::string folder = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    const std::string plugin = DefaultX11PluginFile(
        [](const char* name) { return std::getenv(name); }, argc, argv, folder);
    if (plugin.empty())
        return;
    // Where the processor has AVX2 Qt prefers a ".avx2" build of a plugin
    // beside it; loading the plain one then would be wasted.
    if (access((plugin + ".avx2").c_str(), F_OK) == 0)
        return;
    // Both stay loaded for the life of the process, as they would once Qt
    // had loaded them: the handles are not kept.
    if (dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr)
        dlopen("libXcursor.so.1", RTLD_NOW | RTLD_LOCAL);
}

} // namespace scicalc
