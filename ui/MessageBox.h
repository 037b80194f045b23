// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Modal message boxes: the engine's refusals and the error box.

#include "engine/Calculator.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QMessageBox;

namespace scicalc {

struct MessageBoxRequest {
    QPointer<QWidget> Owner;
    QString Text;
    QString Caption;
    MessageIcon Icon = MessageIcon::None;
};

// Shows text under caption with the icon and one OK button, owned by owner
// (none gives a box of its own). Every other window of the program takes no
// input while it is open; afterwards the active window and the keyboard
// focus are where they were. Returns when the user has closed it. The box
// is kept with its owner and shown again, with the new text and caption,
// for the owner's next message with the same icon.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

// A box as ShowMessageBox opens it, made afresh and not yet shown.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text,
                                              const QString& caption, MessageIcon icon);

// The program's active window, or when none is active the one most recently
// active.
QWidget* MessageBoxOwner();

// Windows of the program report their activation here, so that a box raised
// while none is active still finds its owner.
void NoteActiveWindow(QWidget* window);

// Replaces the modal box by a function that receives what it would have
// shown, and returns at once; an empty function restores the real box. For
// tests, which must not block in a modal loop.
using MessageBoxHook = std::function<void(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

} // namespace scicalc
