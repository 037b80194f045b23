// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureStore.h"

#include "assets/AboutArt.h"
#include "assets/Assembly.h"
#include "assets/BackgroundArt.h"
#include "assets/ChromeIconArt.h"
#include "assets/KeyArt.h"
#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/PictureData.h"
#include "assets/WindowPlaces.h"
#include "engine/StringTable.h"
#include "ui/JpegDecoder.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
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

// The decoded pictures are told apart by their cache keys, which every copy
// shares; the store's own decodes are recorded here as they are made, on
// whichever thread makes them.
struct DecodedPictures {
    std::mutex lock;
    std::set<qint64> backgrounds;
    std::set<qint64> abouts;

    void Add(std::set<qint64>& pictures, const QImage& picture) {
        const std::lock_guard<std::mutex> hold(lock);
        pictures.insert(picture.cacheKey());
    }
    bool Holds(const std::set<qint64>& pictures, const QImage& picture) {
        const std::lock_guard<std::mutex> hold(lock);
        return pictures.count(picture.cacheKey()) != 0;
    }
};

DecodedPictures& Decoded() {
    static DecodedPictures decoded;
    return decoded;
}

QImage DecodeBackground() {
    QImage picture = DecodeJpeg(pictures::kBackgroundJpeg.bytes, pictures::kBackgroundJpeg.size);
    Decoded().Add(Decoded().backgrounds, picture);
    return picture;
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
    QImage picture = DecodeJpeg(pictures::kAboutJpeg.bytes, pictures::kAboutJpeg.size);
    Decoded().Add(Decoded().abouts, picture);
    return picture;
}

QRect DeviceRectOf(QPoint place, QSize size, double ratio) {
    const QPoint from(qRound(place.x() * ratio), qRound(place.y() * ratio));
    const QPoint to(qRound((place.x() + size.width()) * ratio),
                    qRound((place.y() + size.height()) * ratio));
    return QRect(from, to - QPoint(1, 1));
}

namespace {

const art::IconMark kIconMarks[3] = {art::IconMark::Cross, art::IconMark::Dash,
                                     art::IconMark::Exclamation}; // ChromeIcon order

// The background for a whole main window at one ratio, kept for the next
// asker: the background part and the three chrome icons (each drawn on it)
// all ask for it when the ratio changes.
QImage BackgroundForDevice(double ratio) {
    static double drawnFor = 0;
    static QImage drawn;
    if (drawnFor != ratio || drawn.isNull()) {
        const QRect device = DeviceRectOf({0, 0}, {kMainWindowWidth, kMainWindowHeight}, ratio);
        drawn = art::DrawBackgroundForDevice(device.size());
        drawnFor = ratio;
    }
    return drawn;
}

// The About picture shows the whole calculator, assembled from the pictures
// at their own size as the drawing program assembles it.
QImage AboutForDevice(QSize device) {
    const QImage background = art::DrawBackground();
    std::vector<QImage> ups;
    for (int tag = 0; tag < kKeyCount; ++tag)
        ups.push_back(art::DrawKey(tag, KeyPictureState::AtRest));
    std::vector<QImage> icons;
    for (int i = 0; i < 3; ++i)
        icons.push_back(Wrap(pictures::kChromeIcons[i]));
    return art::DrawAboutForDevice(art::AssembleCalculator(background, ups, icons, Qt::white),
                                   device);
}

// Each device pixel the colour of the picture pixel under its centre.
QImage SampledForDevice(const QImage& picture, QSize device) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QImage sampled(device, QImage::Format_RGB888);
    for (int y = 0; y < device.height(); ++y) {
        const int sy =
            std::min(int((y + 0.5) * source.height() / device.height()), source.height() - 1);
        const uchar* from = source.constScanLine(sy);
        uchar* to = sampled.scanLine(y);
        for (int x = 0; x < device.width(); ++x) {
            const int sx =
                std::min(int((x + 0.5) * source.width() / device.width()), source.width() - 1);
            std::copy(from + 3 * sx, from + 3 * sx + 3, to + 3 * x);
        }
    }
    return sampled;
}

} // namespace

QImage DrawForDevicePixels(const QImage& picture, QPoint place, double ratio) {
    const QRect device = DeviceRectOf(place, picture.size(), ratio);
    if (picture.isNull() || device.isEmpty())
        return {};
    const uchar* bits = picture.constBits();
    for (int i = 0; i < pictures::kKeyPictureCount; ++i) {
        const pictures::RawPicture& raw = pictures::kKeyPictures[i];
        if (raw.pixels != bits)
            continue;
        if (const std::optional<KeyPicture> key = KeyPictureOf(raw.number))
            return art::DrawKeyForDevice(key->tag, key->state, device.size());
    }
    for (int i = 0; i < 3; ++i)
        if (pictures::kChromeIcons[i].pixels == bits)
            return art::DrawChromeIconForDevice(kIconMarks[i],
                                                BackgroundForDevice(ratio).copy(device));
    if (Decoded().Holds(Decoded().backgrounds, picture) && place == QPoint(0, 0) &&
        picture.size() == QSize(kMainWindowWidth, kMainWindowHeight))
        return BackgroundForDevice(ratio);
    if (Decoded().Holds(Decoded().abouts, picture))
        return AboutForDevice(device.size());
    return SampledForDevice(picture, device.size());
}

} // namespace scicalc
