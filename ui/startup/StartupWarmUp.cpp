// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/StartupWarmUp.h"

#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"

#include <QFontDatabase>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace scicalc {
namespace {

void LoadPlatformPluginEarly(const PlatformChoice& choice) {
    const std::string plugin = EarlyPluginFile(choice);
    if (plugin.empty())
        return;
    // Where the processor has AVX2 Qt prefers a ".avx2" build of a plugin
    // beside it; loading the plain one then would be wasted.
    if (access((plugin + ".avx2").c_str(), F_OK) == 0)
        return;
    // Both stay loaded for the life of the process, as they would once Qt
    // had loaded them: the handles are not kept. A library that does not
    // load is left to Qt to report as usual.
    if (dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr)
        dlopen("libXcursor.so.1", RTLD_NOW | RTLD_LOCAL);
}

bool AddressSpaceLimited() {
    rlimit space{};
    return getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
}

// Every processor the program may use but the one it runs on now, where the
// helper is moved as soon as it exists. Left on its creator's processor, the
// new thread would take it over: the user-interface thread would then wait
// for the helper instead of starting Qt beside it.
bool OtherProcessors(cpu_set_t& others) {
    CPU_ZERO(&others);
    if (sched_getaffinity(0, sizeof others, &others) != 0)
        return false;
    const int here = sched_getcpu();
    if (here >= 0 && here < CPU_SETSIZE)
        CPU_CLR(here, &others);
    return CPU_COUNT(&others) > 0;
}

} // namespace

// What waits for what:
//
//   helper                              user-interface thread
//   FcInit, font families               loads Qt's libraries, makes the QApplication
//   the background, unless taken    <-> ApplicationCreated(): sets applicationCreated_,
//   prefetched_.count_down()        -->   decodes the background unless taken, waits for
//   fillFontDatabase.get()          <--   prefetched_
//   QFontDatabase::families()           builds and shows the windows
//   ends                            --> Finish(): joins, before the event loop
//
// Without an application (main leaving early) the destructor answers false
// and the helper ends without touching Qt.

std::string EarlyPluginFile(const PlatformChoice& choice) {
    if (choice.platform != "xcb" || choice.pluginFolder.empty())
        return {};
    return choice.pluginFolder + "/libqxcb.so";
}

StartupWarmUp::StartupWarmUp(const PlatformChoice& platform) {
    if (AddressSpaceLimited())
        return;
    LoadPlatformPluginEarly(platform);
    cpu_set_t others;
    const bool elsewhere = OtherProcessors(others);
    try {
        helper_ = std::jthread(&StartupWarmUp::Run, this, applicationCreated_.get_future());
    } catch (const std::system_error&) {
        // Without a thread to be had, Qt reads the configuration and the
        // window decodes its background itself, as they would without it.
        return;
    }
    if (elsewhere)
        pthread_setaffinity_np(helper_.native_handle(), sizeof others, &others);
}

StartupWarmUp::~StartupWarmUp() {
    Release(false);
}

void StartupWarmUp::Run(std::future<bool> fillFontDatabase) {
    // Qt's font database begins with FcInit, which parses the whole system
    // font configuration.
    FcInit();
    ResolveSkinFontFamilies();
    // The background goes to whichever thread is free first: decoded here
    // where the application is not up yet, else left to the window, which
    // decodes it itself while this thread is still reading the fonts.
    if (!backgroundTaken_.exchange(true))
        PrefetchBackgroundPicture();
    prefetched_.count_down();
    if (!fillFontDatabase.get())
        return;
    // Qt fills its font database, from every font fontconfig lists, at the
    // first text it lays out; the database is shared by all threads and
    // guarded, so the first frame's labels find it filled.
    QFontDatabase::families();
}

void StartupWarmUp::ApplicationCreated() {
    Release(true);
    if (!helper_.joinable())
        return;
    // Where Qt came up before the helper had read the fonts (on Wayland,
    // whose set-up is quicker than X11's, it always does), this thread
    // decodes the background now, while the helper is still reading, rather
    // than waiting for it idle and decoding it afterwards in the window.
    if (!backgroundTaken_.exchange(true))
        PrefetchBackgroundPicture();
    prefetched_.wait();
}

void StartupWarmUp::Release(bool fillFontDatabase) {
    if (!helper_.joinable() || released_)
        return;
    released_ = true;
    applicationCreated_.set_value(fillFontDatabase);
}

void StartupWarmUp::Finish() {
    if (helper_.joinable())
        helper_.join();
}

} // namespace scicalc
