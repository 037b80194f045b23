// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips: the indicators and chrome icons show theirs after the show
// delay, passing straight to another part with a tip shows it at once, and
// the keys and the display show none. The delays themselves are measured on
// the clock, with Qt's own tip window, at the end.

#include "UiTestSupport.h"
#include "ui/ToolTips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

struct Shown {
    ToolTips::Change change;
    QString text;
    int hideAfterMs;
};

class ToolTipTiming : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    static void Forget() {
        ToolTips::Instance().PointerOver(nullptr, QPoint());
        ToolTips::Instance().Cancel();
    }
    void SetUp() override {
        Forget();
        ToolTips::Instance().SetDisplay(
            [this](ToolTips::Change change, const QString& text, QPoint, int hideAfterMs) {
                shown.push_back({change, text, hideAfterMs});
            });
        ShowAndWait(form);
    }
    void TearDown() override {
        Forget();
        ToolTips::Instance().SetDisplay({});
    }

    MessageBoxRecorder boxes;
    MainWindow form;
    std::vector<Shown> shown;
};

TEST_F(ToolTipTiming, ShownAfterTheDelayForTheHideDelayAndTheNextAtOnce) {
    PointerDriver pointer(form);
    pointer.Move(At(form.CloseIcon, 8, 8));
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(ToolTips::Instance().ShowPending());
    ToolTips::Instance().ShowNow(); // the show delay running out
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, UiText(texts::kCloseHint));
    EXPECT_EQ(shown[0].hideAfterMs, 2500);

    // Straight to the next icon, over the background between them. Called
    // directly, with no event processing in between, the pass-over timer
    // cannot have run out.
    ToolTips::Instance().PointerOver(form.Background, form.mapToGlobal(QPoint(166, 18)));
    ToolTips::Instance().PointerOver(form.MinimizeIcon, form.mapToGlobal(QPoint(178, 18)));
    ASSERT_EQ(shown.size(), 3u); // the old one let go, the new one up
    EXPECT_EQ(shown[1].change, ToolTips::Change::PointerLeft);
    EXPECT_EQ(shown[2].text, UiText(texts::kMinimizeHint));
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
    EXPECT_TRUE(ToolTips::Instance().HidePending());
}

TEST_F(ToolTipTiming, AnExpiredTipStaysDownYetTheNextPartShowsItsOwnAtOnce) {
    PointerDriver pointer(form);
    pointer.Move(At(form.DegreesIndicator, 4, 6));
    ToolTips::Instance().ShowNow();
    ASSERT_TRUE(ToolTips::Instance().HidePending());
    ToolTips::Instance().Expire(); // the hide delay running out
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].change, ToolTips::Change::TimeUp);
    pointer.Move(At(form.DegreesIndicator, 5, 6)); // resting on: it stays down
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
    pointer.Move(At(form.AboutIcon, 8, 8));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].text, UiText(texts::kAboutHint));
}

TEST_F(ToolTipTiming, AfterRestingOnTheBackgroundTheNextTipWaitsAgain) {
    PointerDriver pointer(form);
    pointer.Move(At(form.DegreesIndicator, 4, 6));
    ToolTips::Instance().ShowNow();
    pointer.Move(QPoint(100, 290));    // background: no tip
    ToolTips::Instance().FallAsleep(); // resting there longer than a pass
    pointer.Move(At(form.AboutIcon, 8, 8));
    EXPECT_TRUE(ToolTips::Instance().ShowPending());
    EXPECT_EQ(shown.back().text, ""); // the indicator's tip went away on the background
    ToolTips::Instance().ShowNow();
    EXPECT_EQ(shown.back().text, UiText(texts::kAboutHint));
}

TEST_F(ToolTipTiming, KeysAndTheDisplayHaveNoTipAndAPressPutsATipAway) {
    PointerDriver pointer(form);
    pointer.Move(At(form.KeyOfTag(5), 10, 10));
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
    pointer.Move(At(form.DisplayLabel, 100, 9));
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
    pointer.Move(At(form.DegreesIndicator, 4, 6));
    ToolTips::Instance().ShowNow();
    EXPECT_EQ(shown.back().text, UiText(texts::kDegreesHint));
    pointer.Press(Qt::RightButton, At(form.DegreesIndicator, 4, 6));
    EXPECT_EQ(shown.back().text, "");
    pointer.Release(Qt::RightButton, At(form.DegreesIndicator, 4, 6));
    EXPECT_EQ(shown.size(), 2u); // the release brings nothing back
}

TEST_F(ToolTipTiming, NoneWhileAButtonHoldsAKey) {
    PointerDriver pointer(form);
    pointer.Press(Qt::LeftButton, At(form.KeyOfTag(22), 10, 10));
    pointer.Move(At(form.CloseIcon, 8, 8)); // held onto the close icon
    pointer.Move(At(form.CloseIcon, 9, 8));
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
    EXPECT_TRUE(shown.empty());
    pointer.Release(Qt::LeftButton, At(form.CloseIcon, 9, 8));
    pointer.Move(At(form.CloseIcon, 8, 8)); // resting there once the button is up
    EXPECT_TRUE(ToolTips::Instance().ShowPending());
}

// Qt sends no move for a pointer that comes back where it last was (after
// a box or the About window over the main window has gone, say); coming in
// over a part counts as coming onto it.
TEST_F(ToolTipTiming, ComingIntoTheWindowOverAPartWithoutAMove) {
    PointerDriver pointer(form);
    const QPoint onIcon = At(form.CloseIcon, 8, 8);
    pointer.Move(QPoint(100, 290)); // the background: the arrow, no tip
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&form, &leave);
    QEnterEvent enter(onIcon, onIcon, form.mapToGlobal(onIcon));
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(ToolTips::Instance().ShowPending());
    EXPECT_EQ(form.cursor().shape(), Qt::PointingHandCursor);
}

// Qt's tip window, watched from outside: the moments it is shown and hidden,
// on one clock.
class TipWindowWatch : public QObject {
public:
    TipWindowWatch() {
        clock.start();
        qApp->installEventFilter(this);
    }
    ~TipWindowWatch() override { qApp->removeEventFilter(this); }

    QElapsedTimer clock;
    std::vector<qint64> shownAtNs, hiddenAtNs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->windowType() == Qt::ToolTip)
            (event->type() == QEvent::Show ? shownAtNs : hiddenAtNs)
                .push_back(clock.nsecsElapsed());
        return false;
    }
};

// Runs the event loop, sleeping between events, until done() holds or
// timeoutMs have passed.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QTimer wake; // so that the wait for events ends by the deadline
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

struct Spread {
    double min, median, max;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values.front(), (values[(n - 1) / 2] + values[n / 2]) / 2, values.back()};
}

class ToolTipDelays : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override {
        ToolTips::Instance().SetDisplay({}); // Qt's own tip window
        ShowAndWait(form);
    }
    // Qt deletes its tip window later, from a posted event; the suite's
    // application is never destroyed, so an event still pending at the end
    // would be delivered from exit(), after Qt's thread data is gone (a crash
    // on Qt 6.8). The window is taken down and its deletion delivered here.
    void TearDown() override {
        ToolTips::Instance().Cancel();
        QToolTip::hideText();
        RunUntil(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->inherits("QTipLabel"))
                        return false;
                return true;
            },
            2000);
    }

    MessageBoxRecorder boxes;
    MainWindow form;
};

// The pointer comes to rest on the close icon and stays; the tip window must
// appear after the show delay and go after the hide delay, every time. A
// timer may never fire early, so the lower edge of the band is sharp (a
// millisecond for the clock's rounding); Qt's default timers break it, being
// allowed 5 % either way. The upper edge is generous on purpose: on a loaded
// machine, or under an emulator running another architecture's build, the
// event loop can come to a due timer a good while late, and that lateness is
// not the program's to answer for. The numbers are printed for the record.
TEST_F(ToolTipDelays, ShownAndHiddenOnTimeOverTwentyRests) {
    constexpr int kRuns = 20;
    constexpr double kEarlyAllowanceMs = 1;
    constexpr double kLateAllowanceMs = 300;
    PointerDriver pointer(form);
    const QPoint onIcon = At(form.CloseIcon, 8, 8);
    const QPoint offIcon(100, 290); // the background: no tip
    // Qt makes its first tip window with the style's and the font's first
    // use; that is done here, outside the count.
    pointer.Move(onIcon);
    ToolTips::Instance().ShowNow();
    ToolTips::Instance().Expire();
    QCoreApplication::processEvents();
    TipWindowWatch watch;
    std::vector<double> showDelays, hideDelays;
    for (int run = 0; run < kRuns; ++run) {
        pointer.Move(offIcon);
        ToolTips::Instance().Cancel(); // no pass-over allowance from the run before
        const size_t shownBefore = watch.shownAtNs.size();
        const size_t hiddenBefore = watch.hiddenAtNs.size();
        const qint64 restedAtNs = watch.clock.nsecsElapsed();
        pointer.Move(onIcon);
        ASSERT_TRUE(RunUntil([&] { return watch.shownAtNs.size() > shownBefore; },
                             ToolTips::ShowDelayMs + 5000))
            << "run " << run << ": no tip";
        const qint64 shownAtNs = watch.shownAtNs.back();
        ASSERT_TRUE(RunUntil([&] { return watch.hiddenAtNs.size() > hiddenBefore; },
                             ToolTips::HideDelayMs + 5000))
            << "run " << run << ": the tip stayed";
        showDelays.push_back(double(shownAtNs - restedAtNs) / 1e6);
        hideDelays.push_back(double(watch.hiddenAtNs.back() - shownAtNs) / 1e6);
    }
    const Spread show = SpreadOf(showDelays);
    const Spread hide = SpreadOf(hideDelays);
    std::printf("tip shown after %.1f / %.1f / %.1f ms (min / median / max of %d)\n", show.min,
                show.median, show.max, kRuns);
    std::printf("tip up for %.1f / %.1f / %.1f ms (min / median / max of %d)\n", hide.min,
                hide.median, hide.max, kRuns);
    EXPECT_GE(show.min, ToolTips::ShowDelayMs - kEarlyAllowanceMs);
    EXPECT_LE(show.max, ToolTips::ShowDelayMs + kLateAllowanceMs);
    EXPECT_GE(hide.min, ToolTips::HideDelayMs - kEarlyAllowanceMs);
    EXPECT_LE(hide.max, ToolTips::HideDelayMs + kLateAllowanceMs);
}

} // namespace
} // namespace scicalc::test
