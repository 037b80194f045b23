// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PointerGrab.h"

#include <QPointer>
#include <QWidget>
#include <utility>

namespace scicalc {
namespace {

struct Grab {
    QPointer<QWidget> holder;
    std::function<void()> takenAway;
};

Grab& TheGrab() {
    static Grab grab;
    return grab;
}

} // namespace

QWidget* CaptureControl() {
    return TheGrab().holder.data();
}

void SetCapture(QWidget* holder, std::function<void()> takenAway) {
    TheGrab() = {holder, std::move(takenAway)};
}

void ReleaseCapture() {
    TheGrab() = {};
}

void CancelCapture() {
    Grab grab = std::exchange(TheGrab(), {});
    // Cleared first: the release may fault, and reporting that fault must
    // not find the grab still held.
    if (grab.holder && grab.takenAway)
        grab.takenAway();
}

} // namespace scicalc
