// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display as assistive technology reads it: read-only text whose
// content is the number shown, so a reader reads the number as the
// display's content and hears it change (the label tells of every new
// caption, see LabelComponent::SetCaption). Its name is the number too.
// It holds the window's focus, so a reader follows it, and its value is
// the number shown, so the reader speaks each new number as it appears.
// Nothing of it can be selected or edited, and it has no caret.

#include <QAccessibleWidget>

namespace scicalc {

class LabelComponent;

class DisplayAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleValueInterface {
public:
    explicit DisplayAccessible(LabelComponent* display);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // Where each character is drawn: the text keeps its right edge at the
    // display's right edge.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The character, word, sentence, line or paragraph at, before or after
    // an offset, answered for every offset (see TextSegments.h) rather than
    // by Qt's default, which can loop for good at the end of the text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;

    // The number shown, as a value that a reader can read but not set.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    LabelComponent* Display() const;
    QString Shown() const;
};

// Tells assistive technology that the display shows a new number, after its
// name and text have been told changed, in the way a reader speaks unasked:
// with Qt 6.8 an announcement of the number, which is what announcements
// are for; with Qt 6.4, which has none, a change of the display's value
// (see currentValue).
void TellNewNumber(LabelComponent* display, QAccessibleInterface* described);

} // namespace scicalc
