// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LabelComponent.h"

#include "ui/DisplayAccessible.h"
#include "ui/SkinFonts.h"
#include "ui/SkinLettering.h"

#include <QAccessible>
#include <QPainter>
#include <utility>

namespace scicalc {
namespace {

QString WithoutAcceleratorMarks(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace

LabelComponent::LabelComponent(QWidget* parent) : SkinControl(parent) {}

void LabelComponent::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    const QString previous = std::exchange(caption_, caption);
    update();
    // The events go nowhere unless assistive technology is listening, yet
    // Qt would first build and cache the label's description to deliver
    // them, a cost every label would pay at start-up. Assistive technology
    // that comes later asks for the descriptions itself and finds the
    // captions as they are then.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    // A label read as text (the display) also has its whole content
    // replaced, and one with a value (the display again: its number) tells
    // of its new number as readers speak it unasked (TellNewNumber). Other
    // labels say their caption as their name alone; a value change of a
    // part without a value only makes Qt's bridge complain.
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(this);
    if (described && described->textInterface()) {
        QAccessibleTextUpdateEvent text(this, 0, WithoutAcceleratorMarks(previous),
                                        SpokenCaption());
        QAccessible::updateAccessibility(&text);
    }
    if (described && described->valueInterface())
        TellNewNumber(this, described);
}

QString LabelComponent::SpokenCaption() const {
    return WithoutAcceleratorMarks(caption_);
}

void LabelComponent::SetFontColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void LabelComponent::paintEvent(QPaintEvent*) {
    // Always transparent: what lies beneath shows around the text.
    QPainter painter(this);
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
