// The JPEG decoder on arbitrary bytes: a 24-bit image, or EJpegError with a
// message; never another exception, a crash, a hang or an exit.

#include "tests/fuzz/FuzzFinding.h"
#include "ui/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scicalc;
    try {
        QImage image = DecodeJpeg(data, size);
        if (image.isNull() || image.depth() != 24) {
            testing::ReportFinding(
                "DecodeJpeg returned " +
                std::string(image.isNull() ? "a null image" : "no 24-bit image") +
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
