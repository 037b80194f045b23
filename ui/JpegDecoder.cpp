// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace scicalc {

namespace {

constexpr std::uint64_t kMaxImageBytes = 256u << 20;

// libjpeg reports errors by calling error_exit, whose default prints and
// ends the process. Ours jumps back to the decoding call instead, which
// then raises the fault from ordinary C++ code: a C++ exception must not
// travel through libjpeg's C frames.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// A warning (level -1) means damaged data that libjpeg would paper over,
// a truncated stream above all, which it pads with grey. Our pictures are
// never damaged, so a warning is an error. Trace messages are dropped.
void FailOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0)
        JumpOnError(cinfo);
}

// Everything between setjmp and a possible longjmp lives in trivially
// destructible objects, so the jump skips no destructor.
bool Decode(jpeg_decompress_struct* cinfo, ErrorTrap* trap, const unsigned char* data,
            std::size_t size, QImage* out) {
    if (setjmp(trap->jump))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // The frame header alone decides the size of every buffer, so a few
    // damaged bytes could ask for gigabytes before a single pixel is read.
    // Our largest picture needs about 2 MB; refuse anything past 256 MB.
    if (std::uint64_t(cinfo->image_width) * cinfo->image_height * 4 > kMaxImageBytes) {
        std::snprintf(trap->message, sizeof trap->message, "%s", "image too large");
        return false;
    }
    // Straight into the layout of Qt's window surfaces, 32-bit 0xffRRGGBB,
    // which Qt draws by plain copies. A 24-bit picture would be converted
    // pixel by pixel at every paint, the background's first one on worker
    // threads Qt starts for it. The format is a native 32-bit word per
    // pixel, so its bytes in memory are B, G, R, 0xff on a little-endian
    // machine and 0xff, R, G, B on a big-endian one; libjpeg-turbo writes
    // either, and sets the fourth byte to the 0xff the format requires.
    cinfo->out_color_space =
        std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(cinfo);
    *out = QImage(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                  QImage::Format_RGB32);
    if (out->isNull() || cinfo->output_components != 4) {
        std::snprintf(trap->message, sizeof trap->message, "%s",
                      out->isNull() ? "image too large" : "unexpected colour layout");
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        throw EJpegError("Image JPEG incorrecte (no data)");

    jpeg_decompress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JumpOnError;
    trap.manager.emit_message = FailOnWarning;

    QImage image;
    const bool decoded = Decode(&cinfo, &trap, data, size, &image);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        throw EJpegError(std::string("Image JPEG incorrecte (") + trap.message + ")");
    return image;
}

} // namespace scicalc
