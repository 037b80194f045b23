// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinLettering.h"

#include "assets/PixelFont.h"

#include <QImage>
#include <QPainter>
#include <string>

namespace scicalc {
namespace {

using art::BoldFont;
using art::Mask;

// The lettering's capitals and digits take em rows 0 to 6.
constexpr int kCapitalRows = 7;
// The underline of an accelerator, one row below the descenders' first.
constexpr int kUnderlineRow = 8;

struct Line {
    std::string letters; // those the lettering has, accelerator marks taken out
    int underlined = -1; // index into letters, or none
};

// Splits text into drawable letters and the place of the underline: "A&B" gives "AB" with
// underlined 1, while "A&&B" keeps one "&" if the lettering has it. With several marks the last
// drawable one wins.
Line LineOf(const QString& text) {
    Line line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        bool marked = false;
        // An "&" at the very end has nothing to mark and is treated as an ordinary character.
        if (c == u'&' && i + 1 < text.size()) {
            c = text[++i];
            marked = c != u'&';
        }
        const char latin = c.toLatin1();
        // The range test is needed beside has(), since toLatin1 gives 0 for characters outside
        // Latin-1.
        if (c.unicode() > 127 || !BoldFont().has(latin))
            continue;
        // Taken before the append, so it is the index this letter is about to get; a marked
        // character that was skipped leaves no underline.
        if (marked)
            line.underlined = int(line.letters.size());
        line.letters += latin;
    }
    return line;
}

} // namespace

void DrawSkinLettering(QPainter& painter, const QRect& place, Qt::Alignment alignment,
                       const QString& text, const QColor& color) {
    const Line line = LineOf(text);
    if (line.letters.empty())
        return;
    int spacing = 1;
    if (BoldFont().textWidth(line.letters, spacing) > place.width())
        spacing = 0;
    Mask mask = BoldFont().render(line.letters, spacing);
    if (line.underlined >= 0) {
        // The underline starts after the letters before it plus the gap that follows them; a first
        // letter has no such gap and starts at 0.
        const int from = BoldFont().textWidth(line.letters.substr(0, line.underlined), spacing) +
                         (line.underlined > 0 ? spacing : 0);
        const int width = BoldFont().textWidth(line.letters.substr(line.underlined, 1));
        for (int x = from; x < from + width; ++x)
            mask.set(x, kUnderlineRow);
    }

    QImage letters(mask.width(), mask.height(), QImage::Format_ARGB32_Premultiplied);
    letters.fill(Qt::transparent);
    const QRgb ink = color.rgba();
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.at(x, y))
                letters.setPixel(x, y, ink);

    // QRect::right() is the last column inside, hence the 1: a place at 10, 50 wide, with a 20
    // wide mask gives 59 + 1 - 20 = 40, filling columns 40 to 59.
    const int left = (alignment & Qt::AlignRight) ? place.right() + 1 - mask.width() : place.left();
    // Only the capitals' rows count, so descenders and underline do not shift the text: a height
    // of 15 puts it 4 rows down.
    const int top = place.top() + (place.height() - kCapitalRows) / 2;
    painter.save();
    // Intersecting keeps the caller's own clip in force.
    painter.setClipRect(place, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(left, top), letters);
    painter.restore();
}

} // namespace scicalc
