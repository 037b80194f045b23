// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common ground of the skinned windows' parts: a child widget that draws
// itself and takes the pointer through its window's PointerRouter rather than
// through Qt's own picking, so that presses, moves and releases follow the
// calculator's delivery rules exactly (see PointerRouter.h).

#include <QString>
#include <QWidget>
#include <functional>

namespace scicalc {

class SkinControl;

enum class MouseButton { Left, Right, Middle };

// The buttons held during a move, and whether a press was the second press
// of a double click.
struct ShiftState {
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Double = false;
};

using MouseEvent =
    std::function<void(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y)>;
using MouseMoveEvent = std::function<void(SkinControl* Sender, ShiftState Shift, int X, int Y)>;
using NotifyEvent = std::function<void(SkinControl* Sender)>;

class SkinControl : public QWidget {
public:
    explicit SkinControl(QWidget* parent);

    int Tag = 0;
    QString Hint;          // the tool tip text
    bool ShowHint = false; // whether resting on the part shows Hint

    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    NotifyEvent OnClick;

    // Whether a press at a point of this part lands on it. Only parts that
    // are shown take the pointer; a hidden one lets the part under it have it.
    bool CatchesPointer() const { return !isHidden(); }

    // Delivery, each handler run inside the fault guard. Positions are in
    // the part's own coordinates and may lie outside it while it holds the
    // pointer.
    void MouseDown(MouseButton button, ShiftState shift, QPoint pos);
    void MouseMove(ShiftState shift, QPoint pos);
    void MouseUp(MouseButton button, ShiftState shift, QPoint pos);

    // The second press of a double click does not make a click.
    void ForgetClick() { clickPending_ = false; }

private:
    // Set by a left press, consumed by the next left release: the release
    // clicks when it comes up over the part that took the press.
    bool clickPending_ = false;
};

} // namespace scicalc
