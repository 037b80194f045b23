// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures compiled into the program. The drawing program generates the
// data at build time; the picture store in ui/ reads it through this
// interface alone.

#include <cstddef>

namespace scicalc::pictures {

// Rows of 24-bit RGB pixels, each row padded to a multiple of four bytes so
// an image can be wrapped around the data as it is.
struct RawPicture {
    int number;
    int width;
    int height;
    int bytesPerLine;
    const unsigned char* pixels;
};

struct JpegStream {
    const unsigned char* bytes;
    std::size_t size;
};

extern const RawPicture kKeyPictures[];
extern const int kKeyPictureCount;

// The key picture under this number, or null when there is none.
const RawPicture* FindKeyPicture(int number);

// Close, minimise, About: the order of ChromeIcon.
extern const RawPicture kChromeIcons[3];

extern const JpegStream kBackgroundJpeg; // progressive, 226 x 304
extern const JpegStream kAboutJpeg;      // baseline, 1000 x 528

} // namespace scicalc::pictures
