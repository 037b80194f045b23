// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tool tips of the skinned parts. Resting on a part that shows its tip
// brings the tip up after ShowDelayMs; it goes after HideDelayMs. Passing
// straight from a part whose tip was up to another part with a tip shows the
// next one at once; "straight" allows for the few pixels of plain background
// between neighbouring parts, crossed within PassOverMs. A press puts the tip
// away.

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
    // Ends the pass-over allowance; what its timer does when it runs out.
    void FallAsleep() { passOverTimer_.stop(); }

    // Where tips go: an empty text hides the tip. By default Qt's tool tip
    // window; tests put an observer here.
    using Display = std::function<void(const QString& text, QPoint globalPos, int hideAfterMs)>;
    void SetDisplay(Display display);

private:
    ToolTips();
    void Hide();

    QTimer showTimer_;
    QTimer passOverTimer_; // running: a tip was up a moment ago
    QPointer<SkinControl> part_;
    bool tipShownForPart_ = false;
    QPoint pos_;
    Display display_;
};

} // namespace scicalc
