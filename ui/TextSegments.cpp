// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextSegments.h"

#include <utility>
#include <vector>

namespace scicalc {
namespace {

using Span = std::pair<int, int>; // [start, end)

bool IsSpace(QChar c) {
    return c.isSpace();
}

bool EndsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Every index below size() moves i forward at least one unit, so each of
// these ends after at most text.size() steps.

std::vector<Span> Characters(const QString& text) {
    std::vector<Span> spans;
    const int size = int(text.size());
    for (int i = 0; i < size;) {
        // A surrogate pair is one character.
        const int next = (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
                             ? i + 2
                             : i + 1;
        spans.emplace_back(i, next);
        i = next;
    }
    return spans;
}

// A word and the spaces after it, as a reader moving word by word hears
// it; spaces before the first word are a piece of their own.
std::vector<Span> Words(const QString& text) {
    std::vector<Span> spans;
    const int size = int(text.size());
    int i = 0;
    while (i < size && IsSpace(text[i]))
        ++i;
    if (i > 0)
        spans.emplace_back(0, i);
    while (i < size) {
        const int start = i;
        while (i < size && !IsSpace(text[i]))
            ++i;
        while (i < size && IsSpace(text[i]))
            ++i;
        spans.emplace_back(start, i);
    }
    return spans;
}

// A line ends after its line break; a paragraph is a line, since nothing
// here wraps.
std::vector<Span> Lines(const QString& text) {
    std::vector<Span> spans;
    const int size = int(text.size());
    for (int i = 0; i < size;) {
        const int start = i;
        while (i < size && text[i] != u'\n')
            ++i;
        if (i < size)
            ++i;
        spans.emplace_back(start, i);
    }
    return spans;
}

// A sentence ends after its closing marks and the spaces that follow them,
// or at a line break. A mark inside a word ("1.5") ends nothing.
std::vector<Span> Sentences(const QString& text) {
    std::vector<Span> spans;
    const int size = int(text.size());
    int start = 0;
    int i = 0;
    while (i < size) {
        if (text[i] == u'\n') {
            ++i;
            spans.emplace_back(start, i);
            start = i;
            continue;
        }
        if (!EndsSentence(text[i])) {
            ++i;
            continue;
        }
        while (i < size && EndsSentence(text[i]))
            ++i;
        if (i < size && !IsSpace(text[i]))
            continue;
        while (i < size && IsSpace(text[i]) && text[i] != u'\n')
            ++i;
        if (i < size && text[i] == u'\n')
            ++i;
        spans.emplace_back(start, i);
        start = i;
    }
    if (start < size)
        spans.emplace_back(start, size);
    return spans;
}

std::vector<Span> Segments(const QString& text, QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return Characters(text);
    case QAccessible::WordBoundary:
        return Words(text);
    case QAccessible::SentenceBoundary:
        return Sentences(text);
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        return Lines(text);
    case QAccessible::NoBoundary:
        break;
    }
    if (text.isEmpty())
        return {};
    return {Span(0, int(text.size()))};
}

TextSegment Piece(const QString& text, Span span) {
    return {text.mid(span.first, span.second - span.first), span.first, span.second};
}

TextSegment Nowhere() {
    return {};
}

// The pieces and the index of the one at the offset: spans.size() for the
// empty place at the end where no character is, -1 for an offset that is no
// place in the text.
struct Located {
    std::vector<Span> Spans;
    int Index = -1;
};

Located Locate(const QString& text, QAccessible::TextBoundaryType boundary, int offset) {
    Located found{Segments(text, boundary), -1};
    const int size = int(text.size());
    if (offset == -1)
        offset = size;
    if (offset < 0 || offset > size)
        return found;
    const int count = int(found.Spans.size());
    if (offset == size) {
        found.Index = (boundary == QAccessible::CharBoundary || count == 0) ? count : count - 1;
        return found;
    }
    for (int i = 0; i < count; ++i) {
        if (offset < found.Spans[std::size_t(i)].second) {
            found.Index = i;
            break;
        }
    }
    return found;
}

} // namespace

TextSegment TextSegmentAt(const QString& text, QAccessible::TextBoundaryType boundary, int offset) {
    const Located found = Locate(text, boundary, offset);
    if (found.Index < 0)
        return Nowhere();
    if (found.Index == int(found.Spans.size()))
        return {QString(), int(text.size()), int(text.size())};
    return Piece(text, found.Spans[std::size_t(found.Index)]);
}

TextSegment TextSegmentBefore(const QString& text, QAccessible::TextBoundaryType boundary,
                              int offset) {
    const Located found = Locate(text, boundary, offset);
    if (found.Index < 0)
        return Nowhere();
    if (found.Index == 0)
        return {QString(), 0, 0};
    return Piece(text, found.Spans[std::size_t(found.Index - 1)]);
}

TextSegment TextSegmentAfter(const QString& text, QAccessible::TextBoundaryType boundary,
                             int offset) {
    const Located found = Locate(text, boundary, offset);
    if (found.Index < 0)
        return Nowhere();
    if (found.Index + 1 >= int(found.Spans.size()))
        return {QString(), int(text.size()), int(text.size())};
    return Piece(text, found.Spans[std::size_t(found.Index + 1)]);
}

} // namespace scicalc
