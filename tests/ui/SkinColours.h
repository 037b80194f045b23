// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much of the keypad, as a window shows it in device pixels, is a
// colour of our own drawing: the share a resampled skin falls short of, as
// smoothing mixes neighbouring colours into ones no picture has.

#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "ui/PictureStore.h"

#include <QImage>
#include <QSet>

namespace scicalc::test {

// The keypad in logical pixels: from the first key's top-left corner to the
// last row's bottom-right, the gaps between the keys included.
inline QRect KeypadArea() {
    return QRect(QPoint(kKeys.front().Left, kKeys.front().Top),
                 QPoint(kKeys.back().Left + kKeys.back().Width, kKeys.back().Top + kKeyHeight) -
                     QPoint(1, 1));
}

// Every colour of the key pictures and of the backgrounds given.
inline QSet<QRgb> SkinColours(const std::vector<QImage>& backgrounds) {
    QSet<QRgb> colours;
    auto add = [&](const QImage& picture) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                colours.insert(rgb.pixel(x, y) | 0xff000000);
    };
    for (const KeySkin& key : kKeys)
        for (KeyPictureState state : kKeyPictureStates)
            add(LoadKeyPicture(KeyPictureNumber(TagNumber(key.Tag), state)));
    for (const QImage& background : backgrounds)
        add(background);
    return colours;
}

// The share of the device pixels of area (device pixels of shown) whose
// colour is one of colours.
inline double ShareOfColours(const QImage& shown, const QRect& area, const QSet<QRgb>& colours) {
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    long inside = 0, total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            ++total;
            inside += colours.contains(rgb.pixel(x, y) | 0xff000000);
        }
    return total == 0 ? 0.0 : double(inside) / total;
}

} // namespace scicalc::test
