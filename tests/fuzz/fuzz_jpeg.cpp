// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on arbitrary bytes: an opaque 32-bit image, or EJpegError
// with a message; never another exception, a crash, a hang or an exit.

#include "tests/fuzz/FuzzFinding.h"
#include "ui/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scicalc;
    try {
        QImage image = DecodeJpeg(data, size);
        if (image.isNull() || image.format() != QImage::Format_RGB32) {
            testing::ReportFinding(
                "DecodeJpeg returned " +
                std::string(image.isNull() ? "a null image" : "an image of another format") +
                " instead of raising EJpegError");
        }
    } catch (const EJpegError& fault) {
        if (fault.Message.empty()) {
            testing::ReportFinding("EJpegError without a message");
        }
    } catch (const std::exception& other) {
        testing::ReportFinding(std::string("DecodeJpeg threw ") + other.what());
    } catch (...) {
        testing::ReportFinding("DecodeJpeg threw a non-standard exception");
    }
    return 0;
}
