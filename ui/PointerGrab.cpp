#include "ui/PointerGrab.h"

#include "ui/SkinControl.h"

#include <QPointer>

namespace scicalc {
namespace {

QPointer<SkinControl>& Holder() {
    static QPointer<SkinControl> holder;
    return holder;
}

} // namespace

SkinControl* CaptureControl() {
    return Holder().data();
}

void SetCapture(SkinControl* control) {
    Holder() = control;
}

void ReleaseCapture() {
    Holder() = nullptr;
}

void CancelCapture() {
    SkinControl* holder = Holder().data();
    if (!holder)
        return;
    // Cleared first: the release may fault, and reporting that fault must
    // not find the grab still held.
    Holder() = nullptr;
    holder->MouseUp(MouseButton::Left, ShiftState{}, QPoint(-1, -1));
}

} // namespace scicalc
