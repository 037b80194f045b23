// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessiblePress.h"

#include "ui/FaultGuard.h"
#include "ui/SkinControl.h"

#include <QApplication>

namespace scicalc {
namespace {

const QString kPressAction = QStringLiteral("press");

// Whether a click on the part would reach it now: not while a modal window
// other than its own (the About window, a message box) holds the input.
bool BlockedByModal(const QWidget* part) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != part->window();
}

} // namespace

QStringList PressablePart::actionNames() const {
    return PressAction() ? QStringList{kPressAction} : QStringList{};
}

QString PressablePart::localizedActionName(const QString& name) const {
    return name;
}

QString PressablePart::localizedActionDescription(const QString& name) const {
    return name == kPressAction ? QStringLiteral("Does what a click does") : QString();
}

QStringList PressablePart::keyBindingsForAction(const QString&) const {
    return {};
}

void PressablePart::doAction(const QString& name) {
    if (name != kPressAction)
        return;
    std::function<void()> action = PressAction();
    if (!action)
        return;
    QWidget* part = widget();
    QMetaObject::invokeMethod(
        part,
        [part, action = std::move(action)] {
            if (!BlockedByModal(part))
                RunGuarded(action);
        },
        Qt::QueuedConnection);
}

std::function<void()> ClickOf(SkinControl* part) {
    if (!part->OnClick)
        return {};
    return [part] { part->OnClick(part); };
}

} // namespace scicalc
