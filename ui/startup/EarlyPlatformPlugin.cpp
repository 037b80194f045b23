// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/EarlyPlatformPlugin.h"

#include <dlfcn.h>
#include <unistd.h>

namespace scicalc {

std::string EarlyPluginFile(const PlatformChoice& choice) {
    if (choice.platform != "xcb" || choice.pluginFolder.empty())
        return {};
    return choice.pluginFolder + "/libqxcb.so";
}

void LoadPlatformPluginEarly(const PlatformChoice& choice) {
    const std::string plugin = EarlyPluginFile(choice);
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
