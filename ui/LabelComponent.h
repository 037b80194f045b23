// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text part: one line of text in its font and colour, aligned left or
// right inside the part's fixed rectangle. Text wider than the part keeps
// its aligned edge and is cut at the other. "&" marks the next character as
// an accelerator, which is drawn underlined and bound to nothing.

#include "ui/SkinControl.h"

#include <QColor>

namespace scicalc {

class LabelComponent : public SkinControl {
public:
    explicit LabelComponent(QWidget* parent);

    Qt::Alignment Alignment = Qt::AlignLeft;

    // A new caption is drawn at the next paint, and assistive technology,
    // where it listens, hears the new text at once rather than when it
    // next looks.
    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    // The caption as it is read out: without its accelerator marks ("&Ok"
    // is "Ok").
    QString SpokenCaption() const;

    void SetFontColor(const QColor& color);
    const QColor& FontColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor color_ = Qt::black;
};

} // namespace scicalc
