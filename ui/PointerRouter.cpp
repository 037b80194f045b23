#include "ui/PointerRouter.h"

#include "ui/MessageBox.h"
#include "ui/PointerGrab.h"
#include "ui/SkinControl.h"
#include "ui/ToolTips.h"

#include <QMouseEvent>
#include <QWidget>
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

QPoint GlobalPos(const QMouseEvent& event) {
    return event.globalPosition().toPoint();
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
        if (part && part->CatchesPointer() && part->geometry().contains(pos))
            return part;
    }
    return nullptr;
}

SkinControl* PointerRouter::Receiver(const QMouseEvent& event) const {
    if (SkinControl* holder = CaptureControl())
        return holder;
    return PartAt(event.position().toPoint());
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
        if (SkinControl* holder = CaptureControl(); holder && holder->window() == window_)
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
        SetCapture(part);
    ShiftState shift = HeldButtons(event);
    shift.Double = isDouble;
    part->MouseDown(*button, shift, part->mapFromGlobal(GlobalPos(event)));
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
        part->MouseMove(HeldButtons(event), part->mapFromGlobal(GlobalPos(event)));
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
        part->MouseUp(*button, HeldButtons(event), part->mapFromGlobal(GlobalPos(event)));
}

void PointerRouter::TrackHover(const QMouseEvent& event) {
    SkinControl* under = PartAt(event.position().toPoint());
    ToolTips::Instance().PointerOver(under, GlobalPos(event));
    if (event.buttons() != Qt::NoButton)
        return; // the shape set at the press stays while a button is held
    const Qt::CursorShape shape = under ? under->cursor().shape() : Qt::ArrowCursor;
    if (window_->cursor().shape() != shape)
        window_->setCursor(shape);
}

} // namespace scicalc
