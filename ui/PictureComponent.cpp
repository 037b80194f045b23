// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureComponent.h"

#include <QPainter>

namespace scicalc {

PictureComponent::PictureComponent(QWidget* parent) : SkinControl(parent) {}

void PictureComponent::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (Transparent && !picture.isNull()) {
        // Keys are 30 x 20: clearing the key colour pixel by pixel costs less
        // than any cache would, and every load must reflect the store as is.
        drawn_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb key = drawn_.pixel(0, drawn_.height() - 1);
        // The size is asked once: QImage's accessors are calls into Qt,
        // which the compiler cannot take out of the loop.
        const int width = drawn_.width();
        const int height = drawn_.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(drawn_.scanLine(y));
            for (int x = 0; x < width; ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
    } else {
        drawn_ = picture;
    }
    if (AutoSize && !picture.isNull())
        resize(picture.size());
    update();
}

void PictureComponent::paintEvent(QPaintEvent*) {
    if (drawn_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
}

} // namespace scicalc
