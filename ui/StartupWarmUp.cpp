#include "ui/StartupWarmUp.h"

#include "ui/PictureStore.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

namespace scicalc {
namespace {

void* WarmUp(void*) {
    // Qt's font database begins with FcInit, which parses the whole system
    // font configuration. Qt's first font comes after Finish(), and its
    // FcInit then finds the configuration loaded.
    FcInit();
    PrefetchBackgroundPicture();
    return nullptr;
}

// Every processor the program may use but the one it runs on now. A new
// thread otherwise starts on its creator's processor and, being new, takes
// it over: the user-interface thread then waits for the helper to finish
// instead of starting Qt beside it.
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

StartupWarmUp::StartupWarmUp() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    cpu_set_t others;
    if (OtherProcessors(others))
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    // Without a thread to be had, Qt reads the configuration and the window
    // decodes its background itself, as they would without the helper.
    running_ = pthread_create(&helper_, &attributes, WarmUp, nullptr) == 0;
    pthread_attr_destroy(&attributes);
}

StartupWarmUp::~StartupWarmUp() {
    Finish();
}

void StartupWarmUp::Finish() {
    if (running_)
        pthread_join(helper_, nullptr);
    running_ = false;
}

} // namespace scicalc
