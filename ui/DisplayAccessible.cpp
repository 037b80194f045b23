// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DisplayAccessible.h"

#include "ui/LabelComponent.h"
#include "ui/QtRelease.h"
#include "ui/TextSegments.h"

#include <QFontMetrics>
#include <QLocale>
#include <limits>
#include <type_traits>

// Qt 6.8's announcement, declared here so that the branch which uses it
// compiles with Qt 6.4 too, where it is never taken.
class QAccessibleAnnouncementEvent;

namespace scicalc {
namespace {

template <bool Announce>
void TellNewNumberOf(LabelComponent* display, QAccessibleInterface* described) {
    if constexpr (Announce) {
        using Announcement = std::conditional_t<Announce, QAccessibleAnnouncementEvent, void>;
        Announcement announcement(display, display->SpokenCaption());
        QAccessible::updateAccessibility(&announcement);
    } else {
        QAccessibleValueChangeEvent value(display, described->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&value);
    }
}

} // namespace

void TellNewNumber(LabelComponent* display, QAccessibleInterface* described) {
    TellNewNumberOf<qt_release::kAccessibleAnnouncements>(display, described);
}

DisplayAccessible::DisplayAccessible(LabelComponent* display)
    : QAccessibleWidget(display, QAccessible::EditableText) {}

LabelComponent* DisplayAccessible::Display() const {
    return static_cast<LabelComponent*>(widget());
}

QString DisplayAccessible::Shown() const {
    return Display()->SpokenCaption();
}

QAccessible::State DisplayAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    // It holds the window's focus (see MainWindow), though neither a click
    // nor a key can give it.
    s.focusable = true;
    return s;
}

QString DisplayAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name || t == QAccessible::Value)
        return Shown();
    return QAccessibleWidget::text(t);
}

void* DisplayAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString DisplayAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Shown();
    if (endOffset < 0 || endOffset > shown.size())
        endOffset = int(shown.size());
    startOffset = qBound(0, startOffset, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int DisplayAccessible::characterCount() const {
    return int(Shown().size());
}

QRect DisplayAccessible::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics(Display()->font());
    const int left = Display()->width() - metrics.horizontalAdvance(shown) +
                     metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, 0, metrics.horizontalAdvance(shown[offset]), Display()->height());
    return QRect(Display()->mapToGlobal(local.topLeft()), local.size());
}

int DisplayAccessible::offsetAtPoint(const QPoint& point) const {
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

void DisplayAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int DisplayAccessible::selectionCount() const {
    return 0;
}

void DisplayAccessible::addSelection(int, int) {}
void DisplayAccessible::removeSelection(int) {}
void DisplayAccessible::setSelection(int, int, int) {}

int DisplayAccessible::cursorPosition() const {
    return 0;
}

void DisplayAccessible::setCursorPosition(int) {}
void DisplayAccessible::scrollToSubstring(int, int) {}

// One run of plain text, without attributes.
QString DisplayAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// With Qt 6.4 a reader is told of each new number as a change of this
// value: the one change of the display that Orca speaks unasked there, as
// that bridge sends a name change without the new name (Qt 6.8 announces
// the number instead, see TellNewNumber). Only the number is needed
// here, not the calculator's own reading of the text: a text that is no
// number has no value, which is never equal to the one before, so its
// change is spoken too.
QVariant DisplayAccessible::currentValue() const {
    QString shown = Shown();
    shown.replace(u',', u'.');
    bool isNumber = false;
    const double value = QLocale::c().toDouble(shown, &isNumber);
    return isNumber ? value : std::numeric_limits<double>::quiet_NaN();
}

// Read-only, as the text is: Qt's bridge offers Increase and Decrease for
// every value, and they end here.
void DisplayAccessible::setCurrentValue(const QVariant&) {}

QVariant DisplayAccessible::maximumValue() const {
    return {};
}

QVariant DisplayAccessible::minimumValue() const {
    return {};
}

QVariant DisplayAccessible::minimumStepSize() const {
    return {};
}

namespace {

QString Answer(const TextSegment& segment, int* startOffset, int* endOffset) {
    *startOffset = segment.Start;
    *endOffset = segment.End;
    return segment.Text;
}

} // namespace

QString DisplayAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return Answer(TextSegmentBefore(Shown(), boundaryType, offset), startOffset, endOffset);
}

QString DisplayAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return Answer(TextSegmentAt(Shown(), boundaryType, offset), startOffset, endOffset);
}

QString DisplayAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return Answer(TextSegmentAfter(Shown(), boundaryType, offset), startOffset, endOffset);
}

} // namespace scicalc
