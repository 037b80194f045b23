// SPDX-License-Identifier: GPL-3.0-or-later
// Tool tips: the indicators and chrome icons show theirs after the show
// delay, passing straight to another part with a tip shows it at once, and
// the keys and the display show none.

#include "UiTestSupport.h"
#include "ui/ToolTips.h"

#include <QEnterEvent>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

struct Shown {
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
        ToolTips::Instance().SetDisplay([this](const QString& text, QPoint, int hideAfterMs) {
            shown.push_back({text, hideAfterMs});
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
    ASSERT_EQ(shown.size(), 3u); // the old one hidden, the new one up
    EXPECT_TRUE(shown[1].text.isEmpty());
    EXPECT_EQ(shown[2].text, UiText(texts::kMinimizeHint));
    EXPECT_FALSE(ToolTips::Instance().ShowPending());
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

} // namespace
} // namespace scicalc::test
