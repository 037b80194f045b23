// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the pictures as C++ source: raw pixel rows for the pictures that
// are shown as they are, byte streams for the JPEG-coded ones.

#include <QImage>
#include <string>
#include <vector>

namespace scicalc::art {

struct NamedPicture {
    int number;   // the store's number (keys) or the icon's index
    QImage image; // RGB888
};

// key_pictures.cpp: the key pictures, one per key and state, and their
// lookup table.
void WriteKeyPictures(const std::string& path, const std::vector<NamedPicture>& keys);
// chrome_icons.cpp: the icons in ChromeIcon order (close, minimise, About).
void WriteChromeIcons(const std::string& path, const std::vector<QImage>& icons);
// jpeg_pictures.cpp: the background and About streams.
void WriteJpegPictures(const std::string& path, const std::vector<unsigned char>& background,
                       const std::vector<unsigned char>& about);

} // namespace scicalc::art
