// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one action that assistive technology may take on a part that is
// clicked (a key, a chrome icon, the About window's "&Ok"): "press", which
// does what the click does, so that a switch device or a screen reader's
// "activate" can work the calculator. No keyboard key is bound to it.

#include <QAccessibleWidget>
#include <functional>

namespace scicalc {

class SkinControl;

// The description of a part that is clicked, with its press action.
class PressablePart : public QAccessibleWidget {
public:
    PressablePart(QWidget* part, QAccessible::Role role) : QAccessibleWidget(part, role) {}

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    QStringList keyBindingsForAction(const QString& name) const override;

    // Carried out as the event loop's next event, as a click is, never
    // inside the call that asked for it: an action that opens a modal window
    // would otherwise keep the answer from the reader until that window
    // closed. Like a click it is refused while another window is modal, and
    // like every handler it runs inside the fault guard.
    void doAction(const QString& name) override;

protected:
    // What a click on the part does, or nothing for a part that is not
    // clicked. The function holds the parts it needs, not this description,
    // which may be gone by the time it runs.
    virtual std::function<void()> PressAction() const = 0;
};

// The click handler of a part that has one (a chrome icon, "&Ok"), or
// nothing.
std::function<void()> ClickOf(SkinControl* part);

} // namespace scicalc
