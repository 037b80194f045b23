// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolTips.h"

#include "ui/SkinControl.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace scicalc {
namespace {

// Qt's tip window expires on a coarse timer of its own. It is given this
// much longer than ours, so that ours always takes the tip down first and
// Qt's only stands behind it.
constexpr int kQtExpiryBackstopMs = 1000;

bool HasTip(const SkinControl* part) {
    return part && part->ShowHint && !part->Hint.isEmpty();
}

// QToolTip::hideText() leaves the tip up for a further 300 ms, which is
// right when the pointer has left (a neighbour's tip then takes the same
// window), not when the tip's time is up: then its window is closed at
// once. hideText() still runs first, so that Qt's own bookkeeping agrees,
// and it alone takes the tip down should Qt's tip window ever not be found
// by its class.
void ShowWithQt(ToolTips::Change change, const QString& text, QPoint globalPos, int hideAfterMs) {
    if (change == ToolTips::Change::Up) {
        QToolTip::showText(globalPos, text, nullptr, QRect(), hideAfterMs + kQtExpiryBackstopMs);
        return;
    }
    QToolTip::hideText();
    if (change != ToolTips::Change::TimeUp)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::ToolTip && window->inherits("QTipLabel") &&
            window->isVisible())
            window->close();
}

} // namespace

ToolTips& ToolTips::Instance() {
    static ToolTips* tips = new ToolTips; // lives as long as the program
    return *tips;
}

ToolTips::ToolTips() : display_(ShowWithQt) {
    for (QTimer* timer : {&showTimer_, &hideTimer_, &passOverTimer_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&showTimer_, &QTimer::timeout, this, &ToolTips::ShowNow);
    connect(&hideTimer_, &QTimer::timeout, this, &ToolTips::Expire);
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
    if (!HasTip(part_))
        return;
    tipShownForPart_ = true;
    tipUp_ = true;
    display_(Change::Up, part_->Hint, pos_, HideDelayMs);
    // Started once the tip is up, so that it stays up the whole delay.
    hideTimer_.start(HideDelayMs);
}

void ToolTips::Expire() {
    TakeDown(Change::TimeUp);
}

void ToolTips::TakeDown(Change why) {
    hideTimer_.stop();
    if (tipUp_)
        display_(why, QString(), pos_, 0);
    tipUp_ = false;
}

void ToolTips::Cancel() {
    Hide();
    passOverTimer_.stop();
}

void ToolTips::Hide() {
    showTimer_.stop();
    TakeDown(Change::PointerLeft);
    tipShownForPart_ = false;
}

} // namespace scicalc
