// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives a skinned window's pointer events to its parts by the calculator's
// delivery rules, rather than by Qt's own picking:
//
//  1. A left press grabs the pointer for the part that took it: that part
//     receives every move and the release until the left button comes up,
//     wherever the pointer goes. Right and middle presses grab nothing.
//  2. Without a grab, an event goes to the topmost shown part under the
//     pointer (its whole rectangle), and to nothing outside the window's
//     shape.
//  3. Positions are whole pixels in the receiving part's coordinates.
//  4. Presses and releases name their button; moves carry the buttons held.
//  5. The second press of a double click arrives as a press marked Double.
//
// The router also sets the pointer's shape from the part under it, feeds
// the tool tips, and takes the grab back (CancelCapture) when the window
// loses the pointer while a part holds it.

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QSinglePointEvent;
class QWidget;

namespace scicalc {

class SkinControl;

class PointerRouter : public QObject {
public:
    // Routes the pointer events of window (a top-level widget whose parts
    // are its SkinControl children) from now on.
    explicit PointerRouter(QWidget* window);

    // The part that a press at pos (window coordinates) lands on, if any.
    SkinControl* PartAt(QPoint pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QMouseEvent& event, bool isDouble);
    void DoubleClick(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    SkinControl* Receiver(const QMouseEvent& event) const;
    void TrackHover(const QSinglePointEvent& event);

    QWidget* window_;
    // Per button: a press went out since its last release, so the double
    // click that Qt sends after the second press must not press again.
    bool pressDelivered_[3] = {false, false, false};
    SkinControl* lastPressed_ = nullptr;
};

} // namespace scicalc
