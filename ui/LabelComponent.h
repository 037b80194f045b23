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
    bool Transparent = true; // otherwise the window colour fills the part

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    void SetFontColor(const QColor& color);
    const QColor& FontColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor color_ = Qt::black;
};

} // namespace scicalc
