// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A skinned window as assistive technology finds its parts: a backdrop
// picture (the main window's background, the About artwork) covers the
// whole window beneath the parts drawn on it. Asked what lies under a point,
// as a reader's mouse review asks, the window answers with the topmost
// shown part there, as the pointer would find it, and with itself where
// only the backdrop is: the backdrop is the window's own look, not a part
// that covers the others. For the same reason the backdrop comes last
// among the window's children, so a reader walking them meets the parts
// first.

#include <QAccessibleWidget>

namespace scicalc {

class SkinWindowAccessible : public QAccessibleWidget {
public:
    explicit SkinWindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // (x, y) on the screen.
    QAccessibleInterface* childAt(int x, int y) const override;

protected:
    // Asked each time: the description may be made while the window is
    // still making its parts.
    virtual const QWidget* Backdrop() const = 0;

private:
    // The window's parts in child order: Qt's order, the backdrop moved last.
    QList<QAccessibleInterface*> Children() const;
};

} // namespace scicalc
