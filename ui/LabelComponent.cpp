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

void LabelComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!Transparent)
        painter.fillRect(rect(), palette().window());
    if (!SystemFontsHaveDigits()) {
        // No font would show the number: the skin's own lettering does.
        DrawSkinLettering(painter, rect(), Alignment, caption_, color_);
        return;
    }
    painter.setFont(font());
    painter.setPen(color_);
    painter.drawText(rect(),
                     int(Alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     caption_);
}

} // namespace scicalc
