#include "ui/StartupWarmUp.h"

#include "ui/PictureStore.h"

#include <fontconfig/fontconfig.h>

namespace scicalc {

StartupWarmUp::StartupWarmUp() {
    helper_ = std::thread([] {
        // Qt's font database begins with FcInit, which parses the whole
        // system font configuration; done here, Qt finds it loaded.
        // fontconfig guards its current configuration, so a Qt that got
        // there first would only make this a no-op.
        FcInit();
        PrefetchBackgroundPicture();
    });
}

StartupWarmUp::~StartupWarmUp() {
    Finish();
}

void StartupWarmUp::Finish() {
    if (helper_.joinable())
        helper_.join();
}

} // namespace scicalc
