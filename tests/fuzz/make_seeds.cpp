// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the binary seed inputs that are made rather than committed: tiny
// JPEGs in every coding the decoder may meet (baseline, progressive,
// arithmetic, restart markers, grey, CMYK, odd sizes), and the ten-byte
// patterns of every class of the 80-bit format.
//
//   make_seeds <jpeg folder> <pattern folder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

// One row of the table in main. components has to agree with space (3 for RGB, 1 for greyscale, 4
// for CMYK), because WriteJpeg takes both the library's input layout and the row length from it.
struct JpegSeed {
    const char* name;
    int width, height, components;
    J_COLOR_SPACE space;
    bool progressive, arithmetic, optimize;
    int restartRows;
    int quality;
};

// Returns only when the whole file is written; otherwise the program ends with status 1, so
// callers check nothing. fclose is tested too, since buffered bytes may reach the disk only there.
// The folder must already exist.
void WriteFile(const std::string& path, const unsigned char* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void WriteJpeg(const std::string& folder, const JpegSeed& seed) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr); // a failure here exits, which is fine for a tool
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and may move it as the
    // image grows, so both variables are usable only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = seed.width;
    cinfo.image_height = seed.height;
    cinfo.input_components = seed.components;
    cinfo.in_color_space = seed.space;
    // Derives the file's colour space from in_color_space and resets the coding parameters, so it
    // must follow the input fields and precede every setting below.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, seed.quality, TRUE);
    cinfo.optimize_coding = seed.optimize ? TRUE : FALSE;
    cinfo.arith_code = seed.arithmetic ? TRUE : FALSE;
    // Counted in rows of MCUs, not scanlines; 0 means no restart interval.
    cinfo.restart_in_rows = seed.restartRows;
    if (seed.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(seed.width) * seed.components);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast keeps the low eight bits. Sample 0 of row 1, for example, is 59 ^ 0xA5 = 0x9E.
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A gradient with some edges, so the coefficients are not all zero.
            row[i] = static_cast<unsigned char>((i * 37 + cinfo.next_scanline * 59) ^
                                                (i % 3 == 0 ? 0xA5 : 0x00));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    WriteFile(folder + "/" + seed.name + ".jpg", buffer, size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress does not release the memory destination's buffer; that is left to the
    // caller.
    std::free(buffer);
}

// Writes the significand, then sign and exponent, low byte first. Shifts make the order
// independent of the host, and it is the order FromTenBytes reads. The pattern "one" becomes seven
// 00 bytes, then 80 FF 3F.
void WritePattern(const std::string& folder, const char* name, std::uint16_t signExponent,
                  std::uint64_t significand) {
    unsigned char bytes[10];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    }
    bytes[8] = static_cast<unsigned char>(signExponent);
    bytes[9] = static_cast<unsigned char>(signExponent >> 8);
    WriteFile(folder + "/" + name, bytes, sizeof bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <jpeg folder> <pattern folder>\n", argv[0]);
        return 2;
    }
    // Widths and heights such as 17x9 and 9x7 are not multiples of 8, so they leave partly filled
    // blocks at the edges.
    const JpegSeed jpegs[] = {
        {"baseline_rgb_8x8", 8, 8, 3, JCS_RGB, false, false, false, 0, 75},
        {"baseline_rgb_odd_17x9", 17, 9, 3, JCS_RGB, false, false, true, 0, 90},
        {"baseline_restart_16x16", 16, 16, 3, JCS_RGB, false, false, false, 1, 50},
        {"baseline_grey_8x8", 8, 8, 1, JCS_GRAYSCALE, false, false, false, 0, 75},
        {"progressive_rgb_24x16", 24, 16, 3, JCS_RGB, true, false, false, 0, 80},
        {"progressive_grey_9x7", 9, 7, 1, JCS_GRAYSCALE, true, false, false, 0, 60},
        {"arithmetic_rgb_8x8", 8, 8, 3, JCS_RGB, false, true, false, 0, 75},
        {"cmyk_8x8", 8, 8, 4, JCS_CMYK, false, false, false, 0, 75},
    };
    for (const JpegSeed& seed : jpegs) {
        WriteJpeg(argv[1], seed);
    }

    const std::string patterns = argv[2];
    // The explicit integer bit, set in every normal value. The exponent is biased by 16383, so
    // 0x3FFF with this significand is 1 and 0x403F is 2 to the 64th.
    const std::uint64_t top = 1ull << 63;
    WritePattern(patterns, "zero", 0x0000, 0);
    WritePattern(patterns, "negative_zero", 0x8000, 0);
    WritePattern(patterns, "smallest_denormal", 0x0000, 1);
    WritePattern(patterns, "largest_denormal", 0x0000, top - 1);
    // Biased exponent 0 with the integer bit set, which a true denormal has clear; 0x8000 is the
    // sign alone.
    WritePattern(patterns, "pseudo_denormal", 0x8000, top | 5);
    WritePattern(patterns, "smallest_normal", 0x0001, top);
    WritePattern(patterns, "negative_smallest_normal", 0x8001, top);
    WritePattern(patterns, "one", 0x3FFF, top);
    // 0x3FFB is an exponent of -4, and the significand is 1.6 rounded to 64 bits: 1.6 / 16 = 0.1.
    WritePattern(patterns, "one_tenth", 0x3FFB, 0xCCCCCCCCCCCCCCCDull);
    WritePattern(patterns, "pi", 0x4000, 0xC90FDAA22168C235ull);
    WritePattern(patterns, "two_to_64", 0x403F, top);
    WritePattern(patterns, "largest", 0x7FFE, ~0ull);
    // A nonzero exponent with the integer bit clear.
    WritePattern(patterns, "unnormal", 0x3FFF, 0x4000000000000000ull);
    WritePattern(patterns, "infinity", 0x7FFF, top);
    WritePattern(patterns, "negative_infinity", 0xFFFF, top);
    WritePattern(patterns, "pseudo_infinity", 0x7FFF, 0);
    WritePattern(patterns, "pseudo_nan", 0xFFFF, 0x1234);
    // Bit 62 tells the two NaNs apart: set here for the quiet one, clear in the next, whose
    // nonzero low bit keeps it from being infinity.
    WritePattern(patterns, "quiet_nan", 0x7FFF, 0xC000000000000000ull);
    WritePattern(patterns, "signalling_nan", 0xFFFF, 0x8000000000000001ull);
    return 0;
}
