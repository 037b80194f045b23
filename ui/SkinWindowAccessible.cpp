// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinWindowAccessible.h"

#include <QWidget>

namespace scicalc {

// Presents the window's children with the backdrop moved to the end. Count, lookup and index all
// go through Children(), which is rebuilt on each call, so they agree on one order; childAt
// searches the widgets themselves instead.
SkinWindowAccessible::SkinWindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

// Qt's order of backdrop, key, label becomes key, label, backdrop. Without a backdrop the order
// stays Qt's.
QList<QAccessibleInterface*> SkinWindowAccessible::Children() const {
    QList<QAccessibleInterface*> parts;
    const QWidget* backdropPart = Backdrop();
    QAccessibleInterface* backdrop = nullptr;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* part = QAccessibleWidget::child(i);
        if (!part)
            continue;
        if (backdropPart && part->object() == backdropPart)
            backdrop = part;
        else
            parts.append(part);
    }
    if (backdrop)
        parts.append(backdrop);
    return parts;
}

int SkinWindowAccessible::childCount() const {
    return int(Children().size());
}

QAccessibleInterface* SkinWindowAccessible::child(int index) const {
    const QList<QAccessibleInterface*> parts = Children();
    return index >= 0 && index < parts.size() ? parts[index] : nullptr;
}

// Gives -1 for an interface that is not among the children. The cast only matches the list's
// element type; nothing is modified.
int SkinWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return int(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
}

QAccessibleInterface* SkinWindowAccessible::childAt(int x, int y) const {
    const QWidget* window = widget();
    const QPoint point = window->mapFromGlobal(QPoint(x, y));
    if (!window->rect().contains(point))
        return nullptr;
    // Children are kept in stacking order, the topmost last. The parts take
    // no mouse events from Qt (the window routes the pointer itself), so
    // QWidget::childAt, which passes over such widgets, cannot be asked.
    const QWidget* backdrop = Backdrop();
    const QObjectList& objects = window->children();
    // Walked from the end, so where parts overlap the topmost is found first.
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        auto* part = qobject_cast<QWidget*>(*it);
        // A child that is itself a window, such as a dialog, has its geometry in screen
        // coordinates, which cannot be compared with point.
        if (!part || part == backdrop || part->isWindow() || !part->isVisible())
            continue;
        if (part->geometry().contains(point))
            return QAccessible::queryAccessibleInterface(part);
    }
    return nullptr;
}

} // namespace scicalc
