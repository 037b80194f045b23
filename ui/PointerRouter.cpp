// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PointerRouter.h"

#include "ui/MessageBox.h"
#include "ui/PartReach.h"
#include "ui/PointerGrab.h"
#include "ui/SkinControl.h"
#include "ui/ToolTips.h"

#include <QMouseEvent>
#include <QWidget>
#include <QtMath>
#include <optional>

namespace scicalc {
namespace {

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt; // extra buttons mean nothing to the calculator
    }
}

ShiftState HeldButtons(const QMouseEvent& event) {
    ShiftState shift;
    shift.Left = event.buttons() & Qt::LeftButton;
    shift.Right = event.buttons() & Qt::RightButton;
    shift.Middle = event.buttons() & Qt::MiddleButton;
    return shift;
}

// The whole logical pixel a position lies in. On a screen of device pixel
// ratio 2 positions come in halves; rounding them would give a part's last
// device column to the part beside it, and its first but one to the part
// itself.
QPoint PixelAt(QPointF pos) {
    return QPoint(qFloor(pos.x()), qFloor(pos.y()));
}

QPoint GlobalPos(const QSinglePointEvent& event) {
    return PixelAt(event.globalPosition());
}

// The event's position in the part's own coordinates. Qt hands widgets
// their local and global positions already rounded to whole logical
// pixels; only the window (scene) position keeps the device pixel's half,
// and the router always watches a top-level window.
QPoint PosIn(const SkinControl* part, const QWidget* window, const QMouseEvent& event) {
    if (part->window() == window)
        return part->mapFrom(window, PixelAt(event.scenePosition()));
    return part->mapFromGlobal(GlobalPos(event));
}

} // namespace

PointerRouter::PointerRouter(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    window->setMouseTracking(true); // moves without a button still set cursor and tips
    window->setContextMenuPolicy(Qt::NoContextMenu);
}

SkinControl* PointerRouter::PartAt(QPoint pos) const {
    if (!window_->rect().contains(pos))
        return nullptr;
    // Outside the window's shape there is no window to press on.
    if (!window_->mask().isEmpty() && !window_->mask().contains(pos))
        return nullptr;
    const QObjectList& children = window_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* part = dynamic_cast<SkinControl*>(*it);
        if (part && part->CatchesPointer() && IsOnPart(pos - part->pos(), part->size()))
            return part;
    }
    return nullptr;
}

SkinControl* PointerRouter::Receiver(const QMouseEvent& event) const {
    // Only the routers give the grab, and only to parts.
    if (auto* holder = static_cast<SkinControl*>(CaptureControl()))
        return holder;
    return PartAt(PixelAt(event.scenePosition()));
}

bool PointerRouter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Press(static_cast<QMouseEvent&>(*event), false);
        return true;
    case QEvent::MouseButtonDblClick:
        DoubleClick(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseMove:
        Move(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonRelease:
        Release(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::Enter:
        // Qt sends no move for a pointer that comes back where it last was,
        // as when a box over the window has gone: the part it comes in over
        // gets its cursor and tip all the same.
        TrackHover(static_cast<QEnterEvent&>(*event));
        return false;
    case QEvent::Leave:
        ToolTips::Instance().PointerOver(nullptr, QPoint());
        return false;
    case QEvent::WindowActivate:
        NoteActiveWindow(window_);
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The window no longer has the pointer: a part still holding it
        // must learn that its press has ended.
        if (QWidget* holder = CaptureControl(); holder && holder->window() == window_)
            CancelCapture();
        return false;
    default:
        return false;
    }
}

void PointerRouter::Press(const QMouseEvent& event, bool isDouble) {
    const auto button = ButtonOf(event.button());
    if (!button)
        return;
    ToolTips::Instance().Cancel();
    pressDelivered_[int(*button)] = true;
    SkinControl* part = Receiver(event);
    lastPressed_ = part;
    if (!part)
        return;
    if (*button == MouseButton::Left)
        SetCapture(part,
                   [part] { part->MouseUp(MouseButton::Left, ShiftState{}, QPoint(-1, -1)); });
    ShiftState shift = HeldButtons(event);
    shift.Double = isDouble;
    part->MouseDown(*button, shift, PosIn(part, window_, event));
}

void PointerRouter::DoubleClick(const QMouseEvent& event) {
    const auto button = ButtonOf(event.button());
    if (!button)
        return;
    if (pressDelivered_[int(*button)]) {
        // Qt has already sent the second press as a plain press; it only
        // remains to keep it from completing a click.
        if (lastPressed_)
            lastPressed_->ForgetClick();
        return;
    }
    Press(event, true);
}

void PointerRouter::Move(const QMouseEvent& event) {
    TrackHover(event);
    if (SkinControl* part = Receiver(event))
        part->MouseMove(HeldButtons(event), PosIn(part, window_, event));
}

void PointerRouter::Release(const QMouseEvent& event) {
    const auto button = ButtonOf(event.button());
    if (!button)
        return;
    pressDelivered_[int(*button)] = false;
    SkinControl* part = Receiver(event);
    if (*button == MouseButton::Left)
        ReleaseCapture();
    if (part)
        part->MouseUp(*button, HeldButtons(event), PosIn(part, window_, event));
}

void PointerRouter::TrackHover(const QSinglePointEvent& event) {
    SkinControl* under = PartAt(PixelAt(event.scenePosition()));
    // Tips are for a resting pointer: while a button is held (a key being
    // pressed, say) the part under it shows none.
    const bool held = event.buttons() != Qt::NoButton;
    ToolTips::Instance().PointerOver(held ? nullptr : under, GlobalPos(event));
    if (held)
        return; // the shape set at the press stays while a button is held
    // Only a part's own cursor counts: a part without one would hand back
    // the window's, which is whatever the last part set.
    const Qt::CursorShape shape =
        under && under->testAttribute(Qt::WA_SetCursor) ? under->cursor().shape() : Qt::ArrowCursor;
    if (window_->cursor().shape() != shape)
        window_->setCursor(shape);
}

} // namespace scicalc
