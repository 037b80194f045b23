#include "ui/PictureStore.h"

#include "assets/PictureData.h"
#include "engine/StringTable.h"
#include "ui/JpegDecoder.h"

#include <string>

namespace scicalc {

EResNotFound::EResNotFound(int number)
    : Exception(FormatResString(SResNotFound, std::to_string(number))) {}

namespace {

// Wraps the image around the embedded rows: nothing is decoded or copied,
// which is what lets every press and move load its picture anew.
QImage Wrap(const pictures::RawPicture& raw) {
    return QImage(raw.pixels, raw.width, raw.height, raw.bytesPerLine, QImage::Format_RGB888);
}

} // namespace

QImage LoadKeyPicture(int number) {
    const pictures::RawPicture* raw = pictures::FindKeyPicture(number);
    if (raw == nullptr)
        throw EResNotFound(number);
    return Wrap(*raw);
}

QImage LoadChromeIcon(ChromeIcon icon) {
    switch (icon) {
    case ChromeIcon::Close:
        return Wrap(pictures::kChromeIcons[0]);
    case ChromeIcon::Minimize:
        return Wrap(pictures::kChromeIcons[1]);
    case ChromeIcon::About:
        return Wrap(pictures::kChromeIcons[2]);
    }
    return {};
}

QImage LoadBackgroundPicture() {
    return DecodeJpeg(pictures::kBackgroundJpeg.bytes, pictures::kBackgroundJpeg.size);
}

QImage LoadAboutPicture() {
    return DecodeJpeg(pictures::kAboutJpeg.bytes, pictures::kAboutJpeg.size);
}

} // namespace scicalc
