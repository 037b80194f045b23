#include "ui/startup/StartupWarmUp.h"

#include "ui/MainWindow.h"
#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <utility>

namespace scicalc {
namespace {

// Every processor the program may use but the one it runs on now. A new
// thread otherwise starts on its creator's processor and, being new, takes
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

StartupWarmUp::StartupWarmUp() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    cpu_set_t others;
    if (OtherProcessors(others))
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    // Without a thread to be had, Qt reads the configuration and the window
    // decodes its background itself, as they would without the helper.
    running_ = pthread_create(&helper_, &attributes, Run, this) == 0;
    pthread_attr_destroy(&attributes);
}

StartupWarmUp::~StartupWarmUp() {
    Release(false);
    Finish();
}

void* StartupWarmUp::Run(void* self) {
    auto* warmUp = static_cast<StartupWarmUp*>(self);
    // Qt's font database begins with FcInit, which parses the whole system
    // font configuration.
    FcInit();
    ResolveSkinFontFamilies();
    PrefetchBackgroundPicture();
    warmUp->Proceed(false);
    if (!warmUp->fillFontDatabase_)
        return nullptr;
    // Qt fills its font database, from every font fontconfig lists, at the
    // first text it lays out; the database is shared by all threads and
    // guarded, so the first frame's labels find it filled.
    QFontDatabase::families();
    return nullptr;
}

// The helper reports the background decoded and waits for the application;
// the user-interface thread reports the application and waits for the
// background.
void StartupWarmUp::Proceed(bool application) {
    std::unique_lock lock(mutex_);
    (application ? applicationCreated_ : prefetched_) = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return application ? prefetched_ : applicationCreated_; });
}

void StartupWarmUp::ApplicationCreated() {
    Release(true);
}

void StartupWarmUp::Release(bool withFonts) {
    if (!running_ || applicationCreated_)
        return;
    fillFontDatabase_ = withFonts;
    Proceed(true);
}

void StartupWarmUp::Finish() {
    if (running_)
        pthread_join(helper_, nullptr);
    running_ = false;
}

} // namespace scicalc
