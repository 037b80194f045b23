// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinControl.h"

#include "ui/FaultGuard.h"

namespace scicalc {

// Turns the router's deliveries into calls on the part's handlers, an unset handler being passed
// over. A left press arms clickPending_ and the next left release consumes it, so OnClick depends
// on both calls reaching the same part.
SkinControl::SkinControl(QWidget* parent) : QWidget(parent) {
    // The window's router picks the receiver of every pointer event.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SkinControl::MouseDown(MouseButton button, ShiftState shift, QPoint pos) {
    if (button == MouseButton::Left)
        clickPending_ = !shift.Double;
    if (OnMouseDown)
        RunGuarded([&] { OnMouseDown(this, button, shift, pos.x(), pos.y()); });
}

void SkinControl::MouseMove(ShiftState shift, QPoint pos) {
    if (OnMouseMove)
        RunGuarded([&] { OnMouseMove(this, shift, pos.x(), pos.y()); });
}

void SkinControl::MouseUp(MouseButton button, ShiftState shift, QPoint pos) {
    if (button == MouseButton::Left && clickPending_) {
        // Disarmed before OnClick runs, so a release delivered from inside the handler cannot
        // click again.
        clickPending_ = false;
        // CancelCapture's release at (-1, -1) fails this test: no click, yet OnMouseUp still runs.
        if (rect().contains(pos) && OnClick)
            RunGuarded([&] { OnClick(this); });
    }
    if (OnMouseUp)
        RunGuarded([&] { OnMouseUp(this, button, shift, pos.x(), pos.y()); });
}

} // namespace scicalc
