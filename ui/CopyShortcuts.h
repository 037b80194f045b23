// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's copy keys on a window. They are the only keys the program
// answers, and they only take the number away: no calculator key is bound
// to the keyboard.

#include <functional>

class QWidget;

namespace scicalc {

// Ctrl+C and Ctrl+Insert while window is the active window call copy.
void AddCopyShortcuts(QWidget* window, std::function<void()> copy);

} // namespace scicalc
