// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes the JPEG-coded pictures with libjpeg.

#include <QImage>
#include <vector>

namespace scicalc::art {

enum class JpegKind { Baseline, Progressive };

// The image's RGB content as a JPEG byte stream (4:4:4, so the thin
// coloured details keep their colour).
std::vector<unsigned char> EncodeJpeg(const QImage& image, JpegKind kind, int quality);

} // namespace scicalc::art
