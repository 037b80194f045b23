// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces a screen reader asks for when it reads text by character,
// word, sentence, line or paragraph: the piece at an offset, the one before
// it and the one after it. Worked out here in one pass over the text, so
// that every question ends whatever the text and the offset; Qt's own
// answer for a text interface that leaves these to it can loop for good at
// the end of the text.
//
// Offsets count UTF-16 units. -1 stands for the end of the text, as it does
// for the caret. At the end itself there is no character, but the last
// word, sentence, line or paragraph is the one a reader reads there. An
// offset before -1 or past the end is no place in the text: the answer is
// empty, from -1 to -1.

#include <QAccessible>
#include <QString>

namespace scicalc {

struct TextSegment {
    QString Text;
    int Start = -1;
    int End = -1;
};

TextSegment TextSegmentAt(const QString& text, QAccessible::TextBoundaryType boundary, int offset);
// Nothing before the first piece is empty at 0; nothing after the last is
// empty at the end.
TextSegment TextSegmentBefore(const QString& text, QAccessible::TextBoundaryType boundary,
                              int offset);
TextSegment TextSegmentAfter(const QString& text, QAccessible::TextBoundaryType boundary,
                             int offset);

} // namespace scicalc
