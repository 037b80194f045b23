// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG decoding straight through libjpeg, progressive and baseline alike.

#include "engine/Faults.h"

#include <QImage>
#include <cstddef>

namespace scicalc {

// A JPEG that libjpeg cannot decode (corrupt, truncated, not a JPEG).
class EJpegError : public Exception {
public:
    using Exception::Exception;
};

// Decodes into an opaque 32-bit image (QImage::Format_RGB32); throws
// EJpegError, never exits.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

} // namespace scicalc
