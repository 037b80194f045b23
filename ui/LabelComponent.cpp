#include "ui/LabelComponent.h"

#include <QAccessible>
#include <QPainter>

namespace scicalc {

LabelComponent::LabelComponent(QWidget* parent) : SkinControl(parent) {}

void LabelComponent::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    // Both events go nowhere unless assistive technology is listening, yet
    // Qt would first build and cache the label's description to deliver
    // them, a cost every label would pay at start-up. Assistive technology
    // that comes later asks for the descriptions itself and finds the
    // captions as they are then.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(this, SpokenCaption());
    QAccessible::updateAccessibility(&value);
}

QString LabelComponent::SpokenCaption() const {
    QString text;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == u'&' && i + 1 < caption_.size())
            ++i;
        text += caption_[i];
    }
    return text;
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
