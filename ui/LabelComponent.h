#pragma once
// A text part: one line of text in its font and colour, aligned left or
// right inside the part's fixed rectangle. Text wider than the part keeps
// its aligned edge and is cut at the other. "&" marks the next character as
// an accelerator, which is drawn underlined and bound to nothing.

#include "ui/SkinControl.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

class QPainter;

namespace scicalc {

// Everything a text part's painting depends on but what lies beneath it.
struct LabelLook {
    QString Caption;
    QFont Font;
    QColor FontColor;
    Qt::Alignment Alignment;
    QSize Size;

    bool operator==(const LabelLook&) const = default;
};

// Draws the look's text with the painter's origin at the part's top left.
// Any thread may draw into a picture of its own with it where the platform
// draws text off the user-interface thread (X11 does).
void DrawLabelText(QPainter& painter, const LabelLook& look);

class LabelComponent : public SkinControl {
public:
    explicit LabelComponent(QWidget* parent);

    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Transparent = true; // otherwise the window colour fills the part

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    void SetFontColor(const QColor& color);
    const QColor& FontColor() const { return color_; }

    LabelLook Look() const;

    // The part's next paint drawn ahead of time, over what will lie beneath
    // it, for a look (start-up draws the first frame's labels so on its
    // helper thread, see StartupWarmUp.h). The next paint shows the picture
    // instead of drawing the text if the part, transparent, still has that
    // look and the picture fits its pixels; every later paint draws.
    void SetPrepaintedPicture(const QImage& picture, const LabelLook& drawnAs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor color_ = Qt::black;
    QImage prepainted_;
    LabelLook prepaintedLook_;
};

} // namespace scicalc
