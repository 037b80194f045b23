// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"

#include "ui/BoxFrame.h"
#include "ui/SwayPlacement.h"
#include "ui/WaylandShell.h"
#include "ui/WindowSystem.h"

#include <QApplication>
#include <QMessageBox>

namespace scicalc {
namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

QPointer<QWidget>& LastActive() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

void NoteActiveWindow(QWidget* window) {
    LastActive() = window;
}

QWidget* MessageBoxOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return LastActive().data();
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text,
                                              const QString& caption, MessageIcon icon) {
    auto box = std::make_unique<QMessageBox>(icon == MessageIcon::Error ? QMessageBox::Critical
                                                                        : QMessageBox::NoIcon,
                                             caption, text, QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText); // the text is shown as it is, never as markup
    box->setWindowModality(Qt::ApplicationModal);
    // X11's window managers give the box their own title bar, as they always
    // did. A Wayland compositor may give it none, and Qt's stand-in has
    // minimise and maximise buttons that a modal box must not offer.
    if (OnWayland())
        GiveOwnFrame(box.get());
    // Qt names the owner as the box's parent to the compositor; mutter
    // before 46 opens it over that parent only when told it is modal.
    MarkAsModalDialog(box.get());
    // sway reads no parent when it places a window; the box is moved there.
    CentreOverParentOnSway(box.get());
    return box;
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
    if (Hook()) {
        Hook()(MessageBoxRequest{owner, text, caption, icon});
        return;
    }
    QPointer<QWidget> activeBefore = QApplication::activeWindow();
    QPointer<QWidget> focusBefore = QApplication::focusWidget();

    const std::unique_ptr<QMessageBox> box = CreateMessageBox(owner, text, caption, icon);
    box->exec();

    if (activeBefore)
        activeBefore->activateWindow();
    if (focusBefore)
        focusBefore->setFocus();
}

} // namespace scicalc
