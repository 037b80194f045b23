// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CopyShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace scicalc {

void AddCopyShortcuts(QWidget* window, std::function<void()> copy) {
    // Named one by one rather than as the platform's standard copy, which
    // on some desktops takes in further keys (the Copy key, F16).
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
        auto* shortcut = new QShortcut(keys, window); // owned by the window
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, copy);
    }
}

} // namespace scicalc
