// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"

#include "ui/BoxFrame.h"
#include "ui/HideOnClose.h"
#include "ui/SwayPlacement.h"
#include "ui/WaylandShell.h"
#include "ui/WindowSystem.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <vector>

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

// The boxes kept for reuse, one for each owner and icon. Each is a child of
// its owner and goes with it.
struct KeptBox {
    QPointer<QWidget> Owner;
    MessageIcon Icon;
    QPointer<QMessageBox> Box;
};

std::vector<KeptBox>& KeptBoxes() {
    static std::vector<KeptBox> boxes;
    return boxes;
}

// The box to show text under caption: the one kept for this owner and icon,
// made at the first showing and given the new text and caption at each
// later one. A box made afresh each time costs memory for good: what Qt
// keeps of the icons a box takes from the platform's theme (its own and
// its button's) as it is made and drawn is not given back when the box
// goes, about 2 kB a box on X11, so a session of weeks would only grow.
// A box for no owner at all, or asked for while the kept one is still open
// (a fault during a box), is made afresh and deleted after its showing.
QMessageBox* BoxToShow(QWidget* owner, const QString& text, const QString& caption,
                       MessageIcon icon, std::unique_ptr<QMessageBox>& fresh) {
    std::vector<KeptBox>& kept = KeptBoxes();
    std::erase_if(kept, [](const KeptBox& k) { return !k.Owner || !k.Box; });
    if (owner) {
        for (const KeptBox& k : kept) {
            if (k.Owner == owner && k.Icon == icon && !k.Box->isVisible()) {
                k.Box->setText(text);
                k.Box->setWindowTitle(caption);
                return k.Box.data();
            }
        }
    }
    fresh = CreateMessageBox(owner, text, caption, icon);
    const bool keptAlready = std::ranges::any_of(
        kept, [&](const KeptBox& k) { return k.Owner == owner && k.Icon == icon; });
    if (!owner || keptAlready)
        return fresh.get();
    HideOnClose(fresh.get());
    kept.push_back({owner, icon, fresh.release()});
    return kept.back().Box.data();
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

    std::unique_ptr<QMessageBox> fresh;
    QPointer<QMessageBox> box = BoxToShow(owner, text, caption, icon, fresh);
    box->exec();

    if (activeBefore)
        activeBefore->activateWindow();
    if (focusBefore)
        focusBefore->setFocus();
}

} // namespace scicalc
