// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tool tips of the skinned parts. Resting on a part that shows its tip
// brings the tip up after ShowDelayMs; it goes after HideDelayMs. Passing
// straight from a part whose tip was up to another part with a tip shows the
// next one at once; "straight" allows for the few pixels of plain background
// between neighbouring parts, crossed within PassOverMs. A press puts the tip
// away. Both delays run on precise timers: Qt's default (coarse) timers may
// fire up to 5 % early or late, which at these lengths is tens of
// milliseconds either way.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace scicalc {

class SkinControl;

class ToolTips : public QObject {
public:
    static constexpr int ShowDelayMs = 500;
    static constexpr int HideDelayMs = 2500;
    static constexpr int PassOverMs = 250;

    static ToolTips& Instance();

    // The pointer is over part (none: over no part, or out of the window).
    void PointerOver(SkinControl* part, QPoint globalPos);
    void Cancel();

    // Puts up the tip of the part under the pointer; what the show delay
    // does when it runs out.
    void ShowNow();
    bool ShowPending() const { return showTimer_.isActive(); }
    // Takes the tip down while the pointer stays; what the hide delay does
    // when it runs out.
    void Expire();
    bool HidePending() const { return hideTimer_.isActive(); }
    // Ends the pass-over allowance; what its timer does when it runs out.
    void FallAsleep() { passOverTimer_.stop(); }

    // What happens to the tip: it comes up (or takes the place of the one
    // up), or it goes because the pointer left its part (the platform's tips
    // may linger a moment then, so that crossing to a neighbour's tip does
    // not flicker) or because its time is up (at once).
    enum class Change { Up, PointerLeft, TimeUp };
    // Where tips go; the text is empty when the tip goes. By default Qt's
    // tool tip window; tests put an observer here.
    using Display =
        std::function<void(Change change, const QString& text, QPoint globalPos, int hideAfterMs)>;
    void SetDisplay(Display display);

private:
    ToolTips();
    void Hide();
    void TakeDown(Change why);

    QTimer showTimer_;
    QTimer hideTimer_;
    QTimer passOverTimer_; // running: a tip was up a moment ago
    QPointer<SkinControl> part_;
    // The part's tip has been shown during this rest on it (it may have
    // expired since): the pointer is still "on a tip" for the next part.
    bool tipShownForPart_ = false;
    bool tipUp_ = false; // the tip window is showing
    QPoint pos_;
    Display display_;
};

} // namespace scicalc
