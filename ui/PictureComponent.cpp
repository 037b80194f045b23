// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureComponent.h"

#include "ui/PictureStore.h"

#include <QPainter>
#include <cmath>

namespace scicalc {

namespace {

// The picture with every pixel of its transparent colour (its bottom-left
// pixel's) cleared. Keys are 30 x 20: clearing pixel by pixel costs less
// than any cache would, and every load must reflect the store as is.
QImage WithTransparentCleared(const QImage& picture) {
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = drawn.pixel(0, drawn.height() - 1);
    // The size is asked once: QImage's accessors are calls into Qt, which
    // the compiler cannot take out of the loop.
    const int width = drawn.width();
    const int height = drawn.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return drawn;
}

bool IsWholeRatio(double ratio) {
    return std::abs(ratio - std::round(ratio)) < 1e-9;
}

} // namespace

PictureComponent::PictureComponent(QWidget* parent) : SkinControl(parent) {}

void PictureComponent::SetPicture(const QImage& picture) {
    picture_ = picture;
    drawn_ = Transparent && !picture.isNull() ? WithTransparentCleared(picture) : picture;
    forDevice_ = QImage();
    if (AutoSize && !picture.isNull())
        resize(picture.size());
    update();
}

void PictureComponent::ClearOutside(const QRegion& shape) {
    keptShape_ = shape;
    update();
}

void PictureComponent::paintEvent(QPaintEvent*) {
    if (drawn_.isNull())
        return;
    QPainter painter(this);
    DrawPicture(painter);
    if (!keptShape_.isEmpty()) {
        // In the part's own coordinates, which the device pixel ratio maps
        // to device pixels as it maps a mask.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setClipRegion(QRegion(rect()).subtracted(keptShape_));
        painter.fillRect(rect(), Qt::transparent);
    }
}

void PictureComponent::DrawPicture(QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = toDevice.m11();
    // At a whole ratio Qt blows the picture up into whole blocks, unsmoothed.
    if (IsWholeRatio(ratio) || toDevice.type() > QTransform::TxScale) {
        painter.drawImage(0, 0, drawn_);
        return;
    }
    // At a fractional ratio the picture is drawn anew for the device pixels
    // it covers, and put there one to one: blown up, its pixels would come
    // out one and two device pixels wide by turns.
    const QPoint place = mapTo(window(), QPoint(0, 0));
    if (forDevice_.isNull() || forDeviceRatio_ != ratio || forDevicePlace_ != place) {
        const QImage drawn = DrawForDevicePixels(picture_, place, ratio);
        forDevice_ = Transparent && !drawn.isNull() ? WithTransparentCleared(drawn) : drawn;
        forDeviceRatio_ = ratio;
        forDevicePlace_ = place;
    }
    const QPointF origin = toDevice.map(QPointF(0, 0));
    painter.setWorldTransform(
        QTransform::fromTranslate(std::round(origin.x()), std::round(origin.y())) *
        toDevice.inverted());
    painter.drawImage(0, 0, forDevice_);
}

} // namespace scicalc
