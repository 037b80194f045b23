// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureStore.h"

#include "assets/PictureData.h"
#include "engine/StringTable.h"
#include "ui/JpegDecoder.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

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

namespace {

QImage DecodeBackground() {
    return DecodeJpeg(pictures::kBackgroundJpeg.bytes, pictures::kBackgroundJpeg.size);
}

// What PrefetchBackgroundPicture left for the next load: the picture, or the
// fault that decoding it raised.
struct PrefetchedBackground {
    std::optional<QImage> picture;
    std::exception_ptr fault;
};

PrefetchedBackground& Prefetched() {
    static PrefetchedBackground prefetched;
    return prefetched;
}

} // namespace

QImage LoadBackgroundPicture() {
    PrefetchedBackground& prefetched = Prefetched();
    if (prefetched.fault)
        std::rethrow_exception(std::exchange(prefetched.fault, nullptr));
    if (prefetched.picture)
        return *std::exchange(prefetched.picture, std::nullopt);
    return DecodeBackground();
}

void PrefetchBackgroundPicture() {
    PrefetchedBackground& prefetched = Prefetched();
    try {
        prefetched.picture = DecodeBackground();
    } catch (...) {
        prefetched.fault = std::current_exception();
    }
}

QImage LoadAboutPicture() {
    return DecodeJpeg(pictures::kAboutJpeg.bytes, pictures::kAboutJpeg.size);
}

} // namespace scicalc
