// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the number away: Ctrl+C and Ctrl+Insert put the display text on the
// clipboard exactly as shown, and change neither the display nor the
// calculator. The real X clipboard, read by another program, is checked in
// tests/x11.

#include "UiTestSupport.h"
#include "tests/support/ProbeTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

// Works a shown MainWindow with synthetic clicks and key strokes, then compares the clipboard, the
// display caption and a snapshot of the calculator's state. The fixture seeds the clipboard with a
// marker text before each test, so a copy and the lack of one can both be seen. Tests enter a
// number by key tags, send a shortcut, and compare state field by field, so a failure names the
// field that moved.
void ExpectSameState(const CalcState& a, const CalcState& b) {
    EXPECT_EQ(a.DisplayText, b.DisplayText);
    EXPECT_EQ(a.Operand1, b.Operand1);
    EXPECT_EQ(a.Operand2, b.Operand2);
    EXPECT_EQ(a.ResultValue, b.ResultValue);
    EXPECT_EQ(a.MemoryValue, b.MemoryValue);
    EXPECT_EQ(a.PendingOp, b.PendingOp);
    EXPECT_EQ(a.AwaitingOperand, b.AwaitingOperand);
    EXPECT_EQ(a.EntryStarted, b.EntryStarted);
    EXPECT_EQ(a.PowerPending, b.PowerPending);
    EXPECT_EQ(a.IndicatorShown, b.IndicatorShown);
    EXPECT_EQ(a.IndicatorCaption, b.IndicatorCaption);
    EXPECT_EQ(a.MemoryShown, b.MemoryShown);
}

class CopyResult : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override {
        ShowAndWait(main);
        QGuiApplication::clipboard()->setText("before");
    }

    void ClickKeys(std::initializer_list<int> tags) {
        PointerDriver pointer(main);
        for (int tag : tags)
            pointer.Click(Qt::LeftButton, At(main.KeyOfTag(tag), 10, 10));
    }
    // Goes through the window handle, as a real key stroke would; processEvents lets queued work
    // finish before the caller checks anything.
    void Type(int key, Qt::KeyboardModifiers modifiers) {
        qt_handleKeyEvent(main.windowHandle(), QEvent::KeyPress, key, modifiers);
        qt_handleKeyEvent(main.windowHandle(), QEvent::KeyRelease, key, modifiers);
        QCoreApplication::processEvents();
    }

    MessageBoxRecorder boxes;
    FakeKeyPictures pictures;
    // Must stay below pictures, whose Loader() it calls while being built; members are destroyed
    // in reverse, so the window also goes first.
    MainWindow main{pictures.Loader()};
};

TEST_F(CopyResult, CtrlCAndCtrlInsertCopyTheDisplayAsShown) {
    ClickKeys({7, 13, 3, 14}); // 7 ÷ 3 =
    ASSERT_EQ(main.DisplayLabel->Caption(), UiText(testing::probe::SevenThirds()));
    const CalcState before = main.Calc.State();
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), UiText(testing::probe::SevenThirds()));
    EXPECT_EQ(main.DisplayLabel->Caption(), UiText(testing::probe::SevenThirds()));
    ExpectSameState(main.Calc.State(), before);

    ClickKeys({28}); // +/-
    const CalcState negated = main.Calc.State();
    Type(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), UiText(testing::probe::MinusSevenThirds()));
    ExpectSameState(main.Calc.State(), negated);
}

TEST_F(CopyResult, OtherKeysCopyNothing) {
    ClickKeys({4, 2}); // 42
    // Each pair shares its key or its modifier with a working shortcut.
    for (auto [key, modifiers] : {std::pair{Qt::Key_C, Qt::NoModifier},
                                  {Qt::Key_Insert, Qt::NoModifier},
                                  {Qt::Key_C, Qt::AltModifier},
                                  {Qt::Key_X, Qt::ControlModifier}})
        Type(key, modifiers);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(main.DisplayLabel->Caption(), "42");
}

} // namespace
} // namespace scicalc::test
