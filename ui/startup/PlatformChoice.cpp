// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/PlatformChoice.h"

#include "ui/QtRelease.h"

#include <QLibraryInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace scicalc {
namespace {

constexpr const char* kAdvice = "; run it inside a graphical session";

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

bool Equals(const char* value, std::string_view expected) {
    return value != nullptr && value == expected;
}

// Qt takes its own options with one dash or two; the last one given counts.
const char* LastOptionValue(int argc, const char* const* argv, std::string_view option) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i] == nullptr ? "" : argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == option)
            value = argv[++i];
    }
    return value;
}

std::vector<std::string> Split(std::string_view list, char separator) {
    std::vector<std::string> parts;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(separator), list.size());
        if (end > 0)
            parts.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return parts;
}

// "name:options;name..." as Qt reads it: the plugin names, in order.
std::vector<std::string> PlatformNames(std::string_view list) {
    std::vector<std::string> names;
    for (const std::string& entry : Split(list, ';'))
        if (const std::string name = entry.substr(0, entry.find(':')); !name.empty())
            names.push_back(name);
    return names;
}

// What the user named: the list as given (nullptr for none; an empty
// QT_QPA_PLATFORM is none, as Qt reads it, but an empty "-platform ''" is
// a list naming nothing, which Qt would try as a name).
const char* NamedList(const EnvironmentLookup& environment, int argc, const char* const* argv) {
    if (const char* fromArguments = LastOptionValue(argc, argv, "-platform"))
        return fromArguments;
    return IsSet(environment("QT_QPA_PLATFORM")) ? environment("QT_QPA_PLATFORM") : nullptr;
}

bool IsWaylandSession(const EnvironmentLookup& environment) {
    return IsSet(environment("WAYLAND_DISPLAY")) || IsSet(environment("WAYLAND_SOCKET")) ||
           Equals(environment("XDG_SESSION_TYPE"), "wayland");
}

bool IsWayland(const std::string& platform) {
    return platform.starts_with("wayland");
}

// The folders Qt looks for platform plugins in, the user's first.
std::vector<std::string> PlatformPluginFolders(const EnvironmentLookup& environment, int argc,
                                               const char* const* argv,
                                               const std::string& pluginsPath) {
    std::vector<std::string> folders;
    if (const char* fromArguments = LastOptionValue(argc, argv, "-platformpluginpath"))
        folders.emplace_back(fromArguments);
    if (const char* path = environment("QT_QPA_PLATFORM_PLUGIN_PATH"); IsSet(path))
        folders.emplace_back(path);
    if (const char* paths = environment("QT_PLUGIN_PATH"); IsSet(paths))
        for (const std::string& folder : Split(paths, ':'))
            folders.push_back(folder + "/platforms");
    if (!pluginsPath.empty())
        folders.push_back(pluginsPath + "/platforms");
    return folders;
}

// The files that give Qt a Wayland platform of that name; none for the
// other Wayland platforms, whose plugins are looked for by name.
std::vector<std::string> WaylandPluginFiles(const std::string& platform) {
    if (platform == "wayland")
        return {"libqwayland-generic.so", "libqwayland-egl.so"};
    if (platform == "wayland-egl")
        return {"libqwayland-egl.so"};
    return {};
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

class Chooser {
public:
    Chooser(const EnvironmentLookup& environment, int argc, const char* const* argv,
            const std::vector<std::string>& pluginFolders, const PlatformProbes& probes)
        : environment_(environment), argc_(argc), argv_(argv), pluginFolders_(pluginFolders),
          probes_(probes) {}

    // Why the platform cannot start, or "".
    std::string Problem(const std::string& platform, bool needsXdgShell) const {
        if (platform == "xcb")
            return X11Problem();
        if (IsWayland(platform) && !WaylandPluginFiles(platform).empty())
            return WaylandProblem(platform, needsXdgShell);
        if (!PluginOffered(platform))
            return "there is no platform named " + Quoted(platform);
        return {}; // offscreen, a framebuffer, ...: no display to reach (or left to Qt)
    }

    // The platforms that would show the window here, for the user who named
    // one that does not exist: ", "-separated, or "".
    std::string WorkingPlatforms() const {
        std::string names;
        for (const auto& [platform, needsXdgShell] : {std::pair{"xcb", false}, {"wayland", true}})
            if (Problem(platform, needsXdgShell).empty())
                names += (names.empty() ? "" : ", ") + std::string(platform);
        return names;
    }

private:
    // Why the X display of the command line or DISPLAY cannot be reached.
    std::string X11Problem() const {
        const char* fromArguments = LastOptionValue(argc_, argv_, "-display");
        const char* name = IsSet(fromArguments) ? fromArguments : environment_("DISPLAY");
        if (!IsSet(name))
            return std::string("no display to open (DISPLAY is not set)") + kAdvice;
        const auto line = [name](const std::string& why) {
            return "cannot open the display " + Quoted(name) + " (" + why + ")" + kAdvice;
        };
        const std::string why = probes_.X11(name, line("the X server does not answer"));
        return why.empty() ? std::string() : line(why);
    }

    bool PluginOffered(const std::string& platform) const {
        for (const std::string& folder : pluginFolders_)
            if (probes_.PluginOffers(folder, platform))
                return true;
        return false;
    }

    bool PluginInstalled(const std::string& platform) const {
        const std::vector<std::string> files = WaylandPluginFiles(platform);
        if (files.empty())
            return true;
        for (const std::string& folder : pluginFolders_)
            for (const std::string& file : files)
                if (probes_.FileExists(folder + "/" + file))
                    return true;
        return false;
    }

    // Why the Wayland compositor cannot be used. WAYLAND_SOCKET and
    // WAYLAND_DISPLAY are read as libwayland reads them: any WAYLAND_SOCKET,
    // even an empty one, is a connection handed over by whoever started the
    // program; WAYLAND_DISPLAY, even an empty one, names the compositor's
    // socket inside XDG_RUNTIME_DIR unless it is a full path, and without it
    // the name is "wayland-0".
    std::string WaylandProblem(const std::string& platform, bool needsXdgShell) const {
        constexpr const char* kNoPlugin = " (Qt's Wayland plugin is not installed)";
        if (const char* handedOver = environment_("WAYLAND_SOCKET")) {
            const std::string_view number = handedOver;
            if (number.empty() || number.find_first_not_of("0123456789") != number.npos)
                return "cannot use the Wayland connection in WAYLAND_SOCKET (" +
                       Quoted(handedOver) + " is not a file descriptor)" + kAdvice;
            // The probe cannot ask on it without disturbing Qt's use of it.
            if (!PluginInstalled(platform))
                return std::string("cannot use the Wayland connection in WAYLAND_SOCKET") +
                       kNoPlugin + kAdvice;
            return {};
        }
        const char* given = environment_("WAYLAND_DISPLAY");
        const std::string name = given != nullptr ? given : "wayland-0";
        std::string path = name;
        if (!name.starts_with("/")) {
            const char* runtime = environment_("XDG_RUNTIME_DIR");
            if (!IsSet(runtime))
                return "cannot reach the Wayland compositor " + Quoted(name) +
                       " (XDG_RUNTIME_DIR is not set)" + kAdvice;
            path = std::string(runtime) + "/" + name;
        }
        if (!PluginInstalled(platform))
            return "cannot use the Wayland compositor at " + Quoted(path) + kNoPlugin + kAdvice;
        const WaylandAnswer answer = probes_.Wayland(path);
        if (!answer.problem.empty())
            return "cannot reach the Wayland compositor at " + Quoted(path) + " (" +
                   answer.problem + ")" + kAdvice;
        if (needsXdgShell && !answer.offersXdgShell)
            return "cannot use the Wayland compositor at " + Quoted(path) +
                   " (it offers no xdg-shell windows)" + kAdvice;
        return {};
    }

    const EnvironmentLookup& environment_;
    int argc_;
    const char* const* argv_;
    const std::vector<std::string>& pluginFolders_;
    const PlatformProbes& probes_;
};

} // namespace

PlatformChoice ChoosePlatform(const EnvironmentLookup& environment, int argc,
                              const char* const* argv, const std::string& pluginsPath,
                              const PlatformProbes& probes) {
    const std::vector<std::string> pluginFolders =
        PlatformPluginFolders(environment, argc, argv, pluginsPath);
    PlatformChoice choice;
    if (pluginFolders.size() == 1 && !pluginsPath.empty())
        choice.pluginFolder = pluginFolders.front();

    struct Candidate {
        std::string platform;
        bool needsXdgShell = false;
    };
    std::vector<Candidate> candidates;
    const Chooser chooser(environment, argc, argv, pluginFolders, probes);
    if (const char* named = NamedList(environment, argc, argv)) {
        // The user's own: Qt may bring up its Wayland platform on another
        // shell, and the user knows best.
        choice.named = true;
        for (const std::string& platform : PlatformNames(named))
            candidates.push_back({platform});
        if (candidates.empty())
            candidates.push_back({named}); // refused below as no platform's name
    } else if (IsWaylandSession(environment)) {
        candidates = {{"wayland", true}, {"xcb"}};
    } else {
        candidates = {{"xcb"}};
    }

    for (const Candidate& candidate : candidates) {
        std::string problem = chooser.Problem(candidate.platform, candidate.needsXdgShell);
        if (problem.empty()) {
            choice.platform = candidate.platform;
            choice.failure.clear();
            return choice;
        }
        if (choice.failure.empty())
            choice.failure = std::move(problem);
    }
    if (choice.failure.starts_with("there is no platform named")) {
        const std::string working = chooser.WorkingPlatforms();
        choice.failure +=
            working.empty() ? std::string(", and neither xcb nor wayland can start here") + kAdvice
                            : " (the ones that can show the window here: " + working + ")";
    }
    return choice;
}

std::optional<PlatformChoice> SettlePlatform(int argc, char** argv) {
    const PlatformChoice choice =
        ChoosePlatform([](const char* name) { return std::getenv(name); }, argc, argv,
                       QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString(),
                       {ProbeX11Display,
                        [](const std::string& socketPath) {
                            return AskWaylandCompositor(socketPath, kDisplayProbeTimeout);
                        },
                        [](const std::string& path) { return access(path.c_str(), F_OK) == 0; },
                        PluginOffersPlatform});
    if (choice.platform.empty()) {
        std::fprintf(stderr, "scicalc: %s\n", choice.failure.c_str());
        return std::nullopt;
    }
    if (!choice.named)
        setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    // Every window here is frameless and painted into shared memory, so
    // Qt's own Wayland title bars are never drawn; switching them off spares
    // loading OpenGL just to ask whether they could be (see QtRelease.h).
    // Qt's documented variable, where Qt 6.4 itself stops before loading it;
    // the alternative, no buffer integration at all, warns twice on standard
    // error. Left as it is where the user set it or chose an integration.
    if (qt_release::kWaylandDecorationCheckLoadsOpenGL && IsWayland(choice.platform) &&
        std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION") == nullptr &&
        std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") == nullptr)
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
    return choice;
}

} // namespace scicalc
