#include "ui/StartupWarmUp.h"

#include "ui/PictureStore.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace scicalc {

StartupWarmUp::StartupWarmUp() {
    try {
        helper_ = std::thread([] {
            // Qt's font database begins with FcInit, which parses the whole
            // system font configuration. Qt's first font comes after
            // Finish(), and its FcInit then finds the configuration loaded.
            FcInit();
            PrefetchBackgroundPicture();
        });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration and the window
        // decodes its background itself, as they would without the helper.
    }
}

StartupWarmUp::~StartupWarmUp() {
    Finish();
}

void StartupWarmUp::Finish() {
    if (helper_.joinable())
        helper_.join();
}

} // namespace scicalc
