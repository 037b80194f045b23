#include "ui/LabelComponent.h"

#include "ui/Accessibility.h"

#include <QPainter>

namespace scicalc {

LabelComponent::LabelComponent(QWidget* parent) : SkinControl(parent) {}

void LabelComponent::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    NotifyCaptionChanged(this);
}

void LabelComponent::SetFontColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void LabelComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(), palette().window());
    painter.setFont(font());
    painter.setPen(color_);
    painter.drawText(rect(),
                     int(Alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     caption_);
}

} // namespace scicalc
