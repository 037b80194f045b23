// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture part: draws its picture at natural size from its top-left
// corner, never scaled. With Transparent set, the pixels that have exactly
// the colour of the picture's bottom-left pixel are left undrawn, so what
// lies behind shows through; that colour is taken anew at every load.
// At a whole device pixel ratio each picture pixel is a whole block of
// device pixels; at a fractional one the picture is drawn anew for the
// device pixels the part covers (DrawForDevicePixels), again at every load
// and whenever the ratio changes.

#include "ui/SkinControl.h"

#include <QImage>
#include <QRegion>

class QPainter;

namespace scicalc {

class PictureComponent : public SkinControl {
public:
    explicit PictureComponent(QWidget* parent);

    bool Transparent = false;
    bool AutoSize = false; // the part takes the size of every picture loaded

    // Loads a picture; the part is drawn again at the next repaint.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // Leaves the part's own pixels outside shape (in its coordinates)
    // transparent: the picture is drawn whole, then what lies outside is
    // cleared. A mask would do the same by clipping the picture itself,
    // which Qt blends through a clip of many rectangles line by line, on a
    // pool of threads it starts for the purpose.
    void ClearOutside(const QRegion& shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPicture(QPainter& painter);

    QImage picture_;
    QImage drawn_; // the picture with its transparent colour cleared
    // The picture drawn for a fractional ratio, and the ratio and window
    // place it was drawn for.
    QImage forDevice_;
    double forDeviceRatio_ = 0;
    QPoint forDevicePlace_;
    QRegion keptShape_; // empty: nothing cleared
};

} // namespace scicalc
