#include "ui/startup/StartupWarmUp.h"

#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace scicalc {
namespace {

// Every processor the program may use but the one it runs on now. A new
// thread otherwise stays on its creator's processor and, being new, takes
// it over: the user-interface thread then waits for the helper instead of
// starting Qt beside it.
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
//   FcInit, font families, background   loads Qt's libraries, makes the QApplication
//   prefetched_.count_down()        --> ApplicationCreated(): sets applicationCreated_,
//   fillFontDatabase_.get()         <--   then waits for prefetched_
//   QFontDatabase::families()           builds and shows the windows
//   ends                            --> Finish(): joins, before the event loop
//
// Without an application (main leaving early) the destructor answers false
// and the helper ends without touching Qt.

StartupWarmUp::StartupWarmUp() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    // Set before the thread exists: a std::thread moved to other processors
    // once it runs has already taken this one over for its start, which
    // start-up measures (bench/desktop/README.md).
    cpu_set_t others;
    if (OtherProcessors(others))
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    // Without a thread to be had, Qt reads the configuration and the window
    // decodes its background itself, as they would without the helper.
    running_ = pthread_create(
                   &helper_, &attributes,
                   [](void* self) -> void* {
                       static_cast<StartupWarmUp*>(self)->Run();
                       return nullptr;
                   },
                   this) == 0;
    pthread_attr_destroy(&attributes);
}

StartupWarmUp::~StartupWarmUp() {
    Release(false);
    Finish();
}

void StartupWarmUp::Run() {
    // Qt's font database begins with FcInit, which parses the whole system
    // font configuration.
    FcInit();
    ResolveSkinFontFamilies();
    PrefetchBackgroundPicture();
    prefetched_.count_down();
    if (!fillFontDatabase_.get())
        return;
    // Qt fills its font database, from every font fontconfig lists, at the
    // first text it lays out; the database is shared by all threads and
    // guarded, so the first frame's labels find it filled.
    QFontDatabase::families();
}

void StartupWarmUp::ApplicationCreated() {
    Release(true);
    if (running_)
        prefetched_.wait();
}

void StartupWarmUp::Release(bool fillFontDatabase) {
    if (!running_ || released_)
        return;
    released_ = true;
    applicationCreated_.set_value(fillFontDatabase);
}

void StartupWarmUp::Finish() {
    if (running_)
        pthread_join(helper_, nullptr);
    running_ = false;
}

} // namespace scicalc
