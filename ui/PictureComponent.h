// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture part: draws its picture at natural size from its top-left
// corner, never scaled. With Transparent set, the pixels that have exactly
// the colour of the picture's bottom-left pixel are left undrawn, so what
// lies behind shows through; that colour is taken anew at every load.

#include "ui/SkinControl.h"

#include <QImage>

namespace scicalc {

class PictureComponent : public SkinControl {
public:
    explicit PictureComponent(QWidget* parent);

    bool Transparent = false;
    bool AutoSize = false; // the part takes the size of every picture loaded

    // Loads a picture; the part is drawn again at the next repaint.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage drawn_; // the picture with its transparent colour cleared
};

} // namespace scicalc
