// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/QtEnvironment.h"

#include "assets/WindowPlaces.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// Qt has no public call that changes a screen's scale once its screens are
// known; its scaling class's setScreenFactor does, and is what Qt's own
// tests use. Where Qt's private headers are installed it comes from them;
// where they are not (the cross builds' libraries), the one function is
// declared here as Qt exports it (unchanged from Qt 5.14 to 6.8).
#ifdef SCICALC_HAVE_QT_SCALING
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#else
QT_BEGIN_NAMESPACE
class QHighDpiScaling {
public:
    static void setScreenFactor(QScreen* screen, qreal factor);
};
QT_END_NAMESPACE
#endif

namespace scicalc {
namespace {

// The factors Qt can scale by at all (its own bounds for a global factor):
// far outside them its arithmetic overflows or divides by nothing, and the
// window is never mapped or is tens of thousands of pixels wide.
constexpr double kLeastFactor = 0.01, kGreatestFactor = 100;
// Qt's logical dots per inch at a factor of 1.
constexpr double kBaseDpi = 96;

// A number as Qt reads these variables, the whole text of it; NaN otherwise.
double Number(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() ? value : NAN;
}

bool UsableFactor(double factor) {
    return std::isfinite(factor) && factor >= kLeastFactor && factor <= kGreatestFactor;
}

// "1.5", or "1;2", or "HDMI-1=1.5;DP-2=2" (";" or ","): every factor usable.
bool UsableScreenFactors(std::string_view list) {
    while (!list.empty()) {
        const std::size_t end = std::min(list.find_first_of(";,"), list.size());
        std::string_view entry = list.substr(0, end);
        if (const std::size_t equals = entry.rfind('='); equals != entry.npos)
            entry.remove_prefix(equals + 1);
        if (!entry.empty() && !UsableFactor(Number(entry)))
            return false;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return true;
}

// Drops a variable whose value Qt cannot scale by, with one line.
void DropUnusable(const char* name, bool (*usable)(const char* value)) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || usable(value))
        return;
    std::fprintf(stderr, "scicalc: %s=%s is no scale the window can be shown at; it is ignored\n",
                 name, value);
    unsetenv(name);
}

// The scale from which the window is clamped, on one screen: at least 1,
// and the largest quarter step at which the whole window fits the
// screen's free area; its present scale where that lies between.
double FittingScale(double scale, double nativeWidth, double nativeHeight) {
    const double largest =
        std::min(nativeWidth / kMainWindowWidth, nativeHeight / kMainWindowHeight);
    if (scale > largest)
        scale = std::floor(largest * 4) / 4;
    return std::max(scale, 1.0);
}

// The screen's free area in device pixels (without Qt's private headers,
// from its size in Qt's own pixels, a pixel or so short at large scales).
QSize NativeAvailableSize(const QScreen* screen) {
#ifdef SCICALC_HAVE_QT_SCALING
    return screen->handle()->availableGeometry().size();
#else
    return screen->availableGeometry().size() * screen->devicePixelRatio();
#endif
}

std::string Shown(double scale) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", scale);
    return text;
}

// Without XDG_RUNTIME_DIR (or with an empty one) Qt warns on every start, then uses a folder of
// its own, "runtime-" and the user's name in the temporary folder. The
// program names that folder itself, made as Qt makes it (the user's alone),
// so that a start outside a login session (a test rig, a service) is as
// quiet as any other. A folder of that name that is not the user's alone
// is left to Qt to warn about.
void NameRuntimeFolder() {
    if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given != nullptr && *given != '\0')
        return;
    const passwd* user = getpwuid(getuid());
    if (user == nullptr)
        return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder =
        std::string(temporary != nullptr && *temporary == '/' ? temporary : "/tmp") + "/runtime-" +
        user->pw_name;
    mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
        (info.st_mode & 0777) == 0700)
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// Qt needs a UTF-8 character set, and where the locale comes out as "C"
// (no locale variable at all, as for a service or a test rig, or LANG=C)
// it switches the character set to C.UTF-8 itself; Qt 6.8 says so on every
// such start, in four lines. The program names that character set first,
// so the start is the same and quiet. A "C" the user forces with LC_ALL is
// left to Qt.
void UseUtf8InTheCLocale() {
    if (std::getenv("LC_ALL") != nullptr && *std::getenv("LC_ALL") != '\0')
        return;
    const char* chosen = std::setlocale(LC_CTYPE, "");
    const bool plain =
        chosen != nullptr && (std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0);
    if (plain && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr)
        setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_CTYPE, "C"); // as a program starts; Qt sets it from the environment
}

} // namespace

void PrepareQtEnvironment() {
    // Nothing in the program takes typed text: no key is bound and the
    // message boxes need no composing. Without an input method Qt does not
    // load its compose plugin and read the locale's compose tables at start.
    qputenv("QT_IM_MODULE", "none");

    // With no session bus in the environment, the first window shown makes
    // Qt's accessibility bridge ask libdbus for one, and libdbus then forks
    // dbus-launch to start a bus daemon of its own for this X display, a
    // daemon that outlives the calculator. Where a session bus exists this
    // changes nothing, and assistive technology finds the program as usual.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    NameRuntimeFolder();
    UseUtf8InTheCLocale();

    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    DropUnusable("QT_SCALE_FACTOR", [](const char* value) { return UsableFactor(Number(value)); });
    DropUnusable("QT_SCREEN_SCALE_FACTORS",
                 [](const char* value) { return UsableScreenFactors(value); });
    DropUnusable("QT_FONT_DPI",
                 [](const char* value) { return UsableFactor(Number(value) / kBaseDpi); });
}

void FitScaleToScreens() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const double scale = screen->devicePixelRatio();
        const QSize native = NativeAvailableSize(screen);
        // A screen of no size yet (Qt's stand-in while a compositor has
        // announced no output) says nothing about what fits.
        if (native.isEmpty())
            continue;
        const double fitting = FittingScale(scale, native.width(), native.height());
        if (std::abs(fitting - scale) < 1e-9)
            continue;
        const char* why = scale < 1 ? "cannot draw its keys" : "would not fit the screen";
        if (screen == primary)
            std::fprintf(stderr,
                         "scicalc: at a scale of %s the window %s; it is shown at %s instead\n",
                         Shown(scale).c_str(), why, Shown(fitting).c_str());
        // Qt multiplies the screen's own factor by QT_SCALE_FACTOR's (which
        // PrepareQtEnvironment left usable); the screen's factor set here
        // stands instead of the platform's and QT_SCREEN_SCALE_FACTORS'.
        const double global = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                  ? Number(qgetenv("QT_SCALE_FACTOR").toStdString())
                                  : 1.0;
        QHighDpiScaling::setScreenFactor(screen, fitting / global);
    }
}

} // namespace scicalc
