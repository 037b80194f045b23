#include "ui/LabelComponent.h"

#include "ui/Accessibility.h"
#include "ui/SkinFonts.h"
#include "ui/SkinLettering.h"

#include <QPainter>
#include <utility>

namespace scicalc {

LabelComponent::LabelComponent(QWidget* parent) : SkinControl(parent) {}

void LabelComponent::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    const QString previous = std::exchange(caption_, caption);
    update();
    NotifyCaptionChanged(this, previous);
}

void LabelComponent::SetFontColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void DrawLabelText(QPainter& painter, const LabelLook& look) {
    if (!SystemFontsHaveDigits()) {
        // No font would show the number: the skin's own lettering does.
        DrawSkinLettering(painter, QRect(QPoint(0, 0), look.Size), look.Alignment, look.Caption,
                          look.FontColor);
        return;
    }
    painter.setFont(look.Font);
    painter.setPen(look.FontColor);
    painter.drawText(QRect(QPoint(0, 0), look.Size),
                     int(look.Alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     look.Caption);
}

LabelLook LabelComponent::Look() const {
    return {caption_, font(), color_, Alignment, size()};
}

void LabelComponent::SetPrepaintedPicture(const QImage& picture, const LabelLook& drawnAs) {
    prepainted_ = picture;
    prepaintedLook_ = drawnAs;
}

void LabelComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage prepainted = std::exchange(prepainted_, QImage());
    if (!prepainted.isNull() && Transparent && prepaintedLook_ == Look() &&
        prepainted.devicePixelRatio() == devicePixelRatio() &&
        prepainted.deviceIndependentSize() == QSizeF(size())) {
        painter.drawImage(0, 0, prepainted);
        return;
    }
    if (!Transparent)
        painter.fillRect(rect(), palette().window());
    DrawLabelText(painter, Look());
}

} // namespace scicalc
