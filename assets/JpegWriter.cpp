// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace scicalc::art {

// Compresses one picture in memory, in the order libjpeg demands: create, set the destination,
// describe the input, set defaults and then adjust them, start, feed the rows, finish, destroy.
std::vector<unsigned char> EncodeJpeg(const QImage& source, JpegKind kind, int quality) {
    // Three bytes a pixel in the order red, green, blue, to match input_components and JCS_RGB
    // below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The drawing program runs at build time: libjpeg's default handler,
    // which reports and exits, is the right end for it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults store colour at half resolution; equal factors of 1 undo that, and must follow
    // jpeg_set_defaults, which would overwrite them.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // The buffer was allocated by libjpeg and outlives the compressor, so it is copied and then
    // freed here.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace scicalc::art
