// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolTips.h"

#include "ui/SkinControl.h"

#include <QToolTip>

namespace scicalc {
namespace {

bool HasTip(const SkinControl* part) {
    return part && part->ShowHint && !part->Hint.isEmpty();
}

void ShowWithQt(const QString& text, QPoint globalPos, int hideAfterMs) {
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, nullptr, QRect(), hideAfterMs);
}

} // namespace

ToolTips& ToolTips::Instance() {
    static ToolTips* tips = new ToolTips; // lives as long as the program
    return *tips;
}

ToolTips::ToolTips() : display_(ShowWithQt) {
    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &ToolTips::ShowNow);
    passOverTimer_.setSingleShot(true);
}

void ToolTips::SetDisplay(Display display) {
    display_ = display ? std::move(display) : ShowWithQt;
}

// pos_ is updated even when the part is unchanged, so the tip comes up where the pointer came to
// rest, not where it entered the part.
void ToolTips::PointerOver(SkinControl* part, QPoint globalPos) {
    pos_ = globalPos;
    if (part == part_)
        return;
    // Both values must be read before Hide(), which clears tipShownForPart_.
    const bool straightFromShownTip = tipShownForPart_ || passOverTimer_.isActive();
    const bool leavingShownTip = tipShownForPart_;
    Hide();
    part_ = part;
    if (!HasTip(part)) {
        // Only leaving a tip that was up opens the allowance; wandering on
        // over other plain parts does not stretch it.
        if (leavingShownTip)
            passOverTimer_.start(PassOverMs);
        return;
    }
    passOverTimer_.stop();
    if (straightFromShownTip)
        ShowNow();
    else
        showTimer_.start(ShowDelayMs);
}

void ToolTips::ShowNow() {
    showTimer_.stop();
    // part_ is a QPointer: a part deleted during the delay reads as null here, and no tip is
    // shown.
    if (!HasTip(part_))
        return;
    tipShownForPart_ = true;
    display_(part_->Hint, pos_, HideDelayMs);
}

void ToolTips::Cancel() {
    Hide();
    passOverTimer_.stop();
}

// part_ is left alone. After Cancel(), further moves over the same part therefore return early in
// PointerOver, and the tip stays away until the pointer has been over something else.
void ToolTips::Hide() {
    showTimer_.stop();
    if (tipShownForPart_)
        display_(QString(), pos_, 0);
    tipShownForPart_ = false;
}

} // namespace scicalc
