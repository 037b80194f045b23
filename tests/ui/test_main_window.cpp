// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: what it shows at start, its shape and place, the drag by
// its background, the labels and chrome icons under the pointer, and the
// mirroring of the calculator's state after every key.

#include "UiTestSupport.h"
#include "ui/AboutWindow.h"
#include "ui/ApplicationTitle.h"
#include "ui/WindowMove.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowRegion.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

// Inside this namespace the fixture hides the window class of the same name, which is why the code
// below writes scicalc::MainWindow for the real one. The window is declared last and so destroyed
// first, before the pictures and the recorder it was built with.
class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        form = std::make_unique<RecordingMainWindow>(pictures.Loader());
        ShowAndWait(*form);
    }

    MessageBoxRecorder boxes;
    FakeKeyPictures pictures;
    std::unique_ptr<RecordingMainWindow> form;
};

TEST_F(MainWindow, StartsWithZeroTheDegreesIndicatorAndEveryKeyUp) {
    EXPECT_EQ(form->DisplayLabel->Caption(), "0");
    EXPECT_TRUE(form->ModeIndicator->isHidden());
    EXPECT_TRUE(form->MemoryIndicator->isHidden());
    EXPECT_FALSE(form->DegreesIndicator->isHidden());
    EXPECT_EQ(form->size(), QSize(226, 304));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // never resized
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), ApplicationTitle());
    ASSERT_EQ(form->Keys.size(), std::size_t(kKeyCount));
    for (const PictureComponent* key : form->Keys)
        EXPECT_EQ(PictureNumber(key), KeyPictureNumber(key->Tag, KeyPictureState::AtRest))
            << key->objectName().toStdString();
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainWindow, AMissingKeyPictureAtStartUpIsReportedAndEndsTheLoading) {
    // The second key in component order has no up picture.
    const int first = TagNumber(kKeys[0].Tag), second = TagNumber(kKeys[1].Tag);
    const int last = TagNumber(kKeys.back().Tag);
    FakeKeyPictures broken;
    broken.failing = {KeyPictureNumber(second, KeyPictureState::AtRest)};
    RecordingMainWindow other(broken.Loader());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text,
              MissingPictureText(KeyPictureNumber(second, KeyPictureState::AtRest)));
    EXPECT_EQ(boxes.boxes[0].Caption, ApplicationTitle());
    EXPECT_EQ(boxes.boxes[0].Icon, MessageIcon::Error);
    EXPECT_EQ(PictureNumber(other.KeyOfTag(first)),
              KeyPictureNumber(first, KeyPictureState::AtRest));
    EXPECT_TRUE(other.KeyOfTag(second)->Picture().isNull());
    EXPECT_TRUE(other.KeyOfTag(last)->Picture().isNull());
    EXPECT_EQ(other.DisplayLabel->Caption(), "0");
}

TEST(WindowShape, CornersAreCutTwoPixelsInButTheEdgesStay) {
    // Columns run from 0 to 225 and rows from 0 to 303, so the points mirror each other: (2, 2)
    // pairs with (223, 301), and (3, 3) with (222, 300).
    const QRegion region = RoundRectRegion(226, 304, 20, 20);
    for (QPoint outside : {QPoint(2, 2), QPoint(223, 2), QPoint(2, 301), QPoint(223, 301),
                           QPoint(0, 0), QPoint(225, 303)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
    for (QPoint inside : {QPoint(3, 3), QPoint(222, 3), QPoint(3, 300), QPoint(222, 300),
                          QPoint(0, 150), QPoint(225, 150), QPoint(113, 0), QPoint(113, 303)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
    // The region is half-open: the width and the height themselves are already outside.
    EXPECT_FALSE(region.contains(QPoint(226, 150)));
    EXPECT_FALSE(region.contains(QPoint(113, 304)));
}

TEST(WindowPlace, CentredOnTheDesktopNeverAboveOrLeftOfIt) {
    const QSize window(226, 304);
    // Plain centring: (1920 - 226) / 2 = 847 and (1080 - 304) / 2 = 388.
    EXPECT_EQ(DesktopCentre(QRect(0, 0, 1920, 1080), window), QPoint(847, 388));
    // A negative result is kept when the desktop itself starts left of zero: -1920 + (3840 - 226)
    // / 2 = -113.
    EXPECT_EQ(DesktopCentre(QRect(-1920, 0, 3840, 1080), window), QPoint(-113, 388));
    // The window is larger than this desktop. Centring would give (87, -2), so both coordinates
    // are held at the desktop's own corner.
    EXPECT_EQ(DesktopCentre(QRect(100, 50, 200, 200), window), QPoint(100, 50));
    EXPECT_EQ(WorkAreaCentre(QRect(0, 0, 1920, 1040), QSize(1000, 528)), QPoint(460, 256));
    // The work area version does not hold the result back: 1920 + (800 - 1000) / 2 = 1820 lies
    // left of the area's edge at 1920 and is returned as it is.
    EXPECT_EQ(WorkAreaCentre(QRect(1920, 0, 800, 600), QSize(1000, 528)), QPoint(1820, 36));
}

// Which presses drag the window: the background with any button; neither a
// visible label nor a point outside the rounded shape.
struct DragCase {
    const char* name;
    // A function rather than a point, because the place of a label or key can only be asked of a
    // window that exists, and the cases are listed before one does.
    std::function<QPoint(const scicalc::MainWindow&)> pressAt;
    Qt::MouseButton button;
    bool drags;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowDrag : public MainWindow, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WindowDrag, FollowsThePointerOnlyFromTheBackground) {
    const DragCase& c = GetParam();
    PointerDriver pointer(*form);
    const QPoint start = form->pos();
    const QPoint at = c.pressAt(*form);
    pointer.Press(c.button, at);
    pointer.Move(at + QPoint(30, 20));
    pointer.Release(c.button, at + QPoint(30, 20));
    // The window must move by exactly the pointer's own travel, so the place inside it where the
    // press landed does not matter.
    EXPECT_EQ(form->pos(), c.drags ? start + QPoint(30, 20) : start);
    // The move is over with the release.
    pointer.Move(at + QPoint(60, 60));
    EXPECT_EQ(form->pos(), c.drags ? start + QPoint(30, 20) : start);
    // This also covers the case that presses a key with the right button: it neither drags the
    // window nor acts.
    EXPECT_TRUE(form->pressed.empty());
}

// The hidden memory indicator and the visible degrees indicator form a pair: a hidden label lets
// the press through to the background, a visible one stops it. The cut corner uses (2, 2), which
// the shape test above shows to be outside the region.
INSTANTIATE_TEST_SUITE_P(
    Presses, WindowDrag,
    ::testing::Values(
        DragCase{"BackgroundLeft", [](const scicalc::MainWindow&) { return QPoint(100, 290); },
                 Qt::LeftButton, true},
        DragCase{"BackgroundRight", [](const scicalc::MainWindow&) { return QPoint(100, 290); },
                 Qt::RightButton, true},
        DragCase{"BackgroundMiddle", [](const scicalc::MainWindow&) { return QPoint(100, 290); },
                 Qt::MiddleButton, true},
        DragCase{"HiddenMemoryIndicator",
                 [](const scicalc::MainWindow& f) { return At(f.MemoryIndicator, 4, 6); },
                 Qt::LeftButton, true},
        DragCase{"Display", [](const scicalc::MainWindow& f) { return At(f.DisplayLabel, 100, 9); },
                 Qt::LeftButton, false},
        DragCase{"DegreesIndicator",
                 [](const scicalc::MainWindow& f) { return At(f.DegreesIndicator, 4, 6); },
                 Qt::LeftButton, false},
        DragCase{"CutCorner", [](const scicalc::MainWindow&) { return QPoint(2, 2); },
                 Qt::LeftButton, false},
        DragCase{"Key", [](const scicalc::MainWindow& f) { return At(f.KeyOfTag(5), 10, 10); },
                 Qt::RightButton, false}),
    [](const auto& info) { return std::string(info.param.name); });

using D = PointerDriver&;
using F = const scicalc::MainWindow&;

// Where the window system offers its own move, a left press hands the drag
// to it. A release that still reaches the window came before the window
// system took the pointer (a quick click), and cancels the move it would
// otherwise start with no button left to end it. The window system's move
// ends only on the left button, so the other buttons drag by themselves.
struct SystemMoveCase {
    const char* name;
    Qt::MouseButton button;
    // Runs after the test has made the press, so it holds only what the window still hears from
    // then on.
    std::function<void(PointerDriver&, QPoint at)> afterPress;
    int starts;
    int cancels;
    // Counts only movement the window makes by itself. It stays zero when the move is handed over,
    // since the hook used here moves nothing.
    QPoint windowMovedBy;
};

void PrintTo(const SystemMoveCase& c, std::ostream* os) {
    *os << c.name;
}

// Stands in for the window system by counting the moves started and cancelled.
class SystemWindowMove : public MainWindow, public ::testing::WithParamInterface<SystemMoveCase> {
protected:
    void SetUp() override {
        // The base set-up has to be called explicitly, because overriding it would otherwise leave
        // the tests without a window.
        MainWindow::SetUp();
        // The comma expression counts the call and then returns true, which tells the window that
        // its move was accepted. With the hook in place even the left button takes the handed-over
        // path.
        SetSystemMoveHook(
            {[this](QWindow*) { return ++starts, true; }, [this](QWindow*) { ++cancels; }});
    }
    // The hook is set outside the fixture and captures this, so leaving it in place would let
    // later tests call into a destroyed object.
    void TearDown() override { SetSystemMoveHook({}); }
    int starts = 0;
    int cancels = 0;
};

TEST_P(SystemWindowMove, LeftHandsOverAndAReleaseThatStillArrivesCancels) {
    const SystemMoveCase& c = GetParam();
    PointerDriver pointer(*form);
    const QPoint start = form->pos();
    const QPoint at(100, 290);
    pointer.Press(c.button, at);
    c.afterPress(pointer, at);
    // One start and no cancel is a drag the window system took over, one of each is a quick click,
    // and none of either is a drag the window did itself.
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_EQ(form->pos(), start + c.windowMovedBy);
    // Whatever happened, the next click on a key is an ordinary one.
    const QPoint key = At(form->KeyOfTag(5), 10, 10) + c.windowMovedBy;
    // The key's point is shifted by the window's own movement, because the driver's points do not
    // travel with the window. After a right drag by (30, 20) the key lies that much further along.
    pointer.Click(Qt::LeftButton, key);
    EXPECT_EQ(form->pressed, std::vector<int>{5});
    // The key's release must not be taken for the late end of the earlier move, so the number of
    // cancels stays as it was.
    EXPECT_EQ(cancels, c.cancels);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SystemWindowMove,
    ::testing::Values(
        SystemMoveCase{"QuickLeftClick", Qt::LeftButton,
                       [](D p, QPoint at) { p.Release(Qt::LeftButton, at); }, 1, 1, QPoint(0, 0)},
        // The window system has the pointer and eats the rest of the drag;
        // the window hears nothing of it, and its next press comes after
        // the move's end.
        SystemMoveCase{"LeftDragTakenOver", Qt::LeftButton, [](D, QPoint) {}, 1, 0, QPoint(0, 0)},
        SystemMoveCase{"RightDrag", Qt::RightButton,
                       [](D p, QPoint at) {
                           // Unlike the left drag, these moves reach the window, which has to
                           // follow them itself.
                           p.Move(at + QPoint(30, 20));
                           p.Release(Qt::RightButton, at + QPoint(30, 20));
                           p.Move(at + QPoint(70, 60)); // nothing follows the release
                       },
                       0, 0, QPoint(30, 20)},
        SystemMoveCase{"MiddleDrag", Qt::MiddleButton,
                       [](D p, QPoint at) {
                           p.Move(at + QPoint(30, 20));
                           p.Release(Qt::MiddleButton, at + QPoint(30, 20));
                           p.Move(at + QPoint(70, 60));
                       },
                       0, 0, QPoint(30, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

// The chrome icons click only on a left press and release over the same
// icon; a double click clicks once.
struct IconGesture {
    const char* name;
    // Takes the window as well, since the icons' points are worked out while the gesture runs.
    std::function<void(PointerDriver&, const scicalc::MainWindow&)> run;
    int clicks;
};

void PrintTo(const IconGesture& g, std::ostream* os) {
    *os << g.name;
}

class ChromeIconClicks : public MainWindow, public ::testing::WithParamInterface<IconGesture> {};

TEST_P(ChromeIconClicks, CountOnlyALeftPressAndReleaseOverTheSameIcon) {
    int clicks = 0;
    // Replaces the icon's normal action, which would end the event loop, with a counter. Only
    // clicks on the close icon are seen, whichever icon the gesture starts on.
    form->CloseIcon->OnClick = [&](SkinControl*) { ++clicks; };
    PointerDriver pointer(*form);
    GetParam().run(pointer, *form);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The icons take their whole area from (0, 0) to (15, 15), and x = 16 is the first column outside.
// There is no strict near edge as there is for a move over a calculator key.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ChromeIconClicks,
    ::testing::Values(
        IconGesture{"Click", [](D p, F f) { p.Click(Qt::LeftButton, At(f.CloseIcon, 8, 8)); }, 1},
        IconGesture{"ClickOnTopLeftPixel",
                    [](D p, F f) { p.Click(Qt::LeftButton, At(f.CloseIcon, 0, 0)); }, 1},
        IconGesture{"ClickOnBottomRightPixel",
                    [](D p, F f) { p.Click(Qt::LeftButton, At(f.CloseIcon, 15, 15)); }, 1},
        IconGesture{"ReleasedOffTheIcon",
                    [](D p, F f) {
                        p.Press(Qt::LeftButton, At(f.CloseIcon, 8, 8));
                        p.Move(At(f.CloseIcon, 16, 8));
                        p.Release(Qt::LeftButton, At(f.CloseIcon, 16, 8));
                    },
                    0},
        IconGesture{"OffAndBackOn",
                    [](D p, F f) {
                        p.Press(Qt::LeftButton, At(f.CloseIcon, 8, 8));
                        p.Move(At(f.CloseIcon, 8, 30));
                        // Coming back with the button still down makes the click valid again, as
                        // it does for the keys.
                        p.Move(At(f.CloseIcon, 8, 8));
                        p.Release(Qt::LeftButton, At(f.CloseIcon, 8, 8));
                    },
                    1},
        IconGesture{"ReleasedOnAnotherIcon",
                    [](D p, F f) {
                        // Pressing one icon and releasing over another must not click the one
                        // under the release.
                        p.Press(Qt::LeftButton, At(f.MinimizeIcon, 8, 8));
                        p.Move(At(f.CloseIcon, 8, 8));
                        p.Release(Qt::LeftButton, At(f.CloseIcon, 8, 8));
                    },
                    0},
        IconGesture{"RightAndMiddleButtons",
                    [](D p, F f) {
                        p.Click(Qt::RightButton, At(f.CloseIcon, 8, 8));
                        p.Click(Qt::MiddleButton, At(f.CloseIcon, 8, 8));
                    },
                    0},
        IconGesture{"DoubleClickActsOnce",
                    [](D p, F f) { p.DoubleClick(Qt::LeftButton, At(f.CloseIcon, 8, 8)); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The hand over the keys and chrome icons only; everywhere else the arrow,
// also right after the pointer has been on a key.
TEST_F(MainWindow, PointerIsAHandOverKeysAndIconsOnly) {
    struct Stop {
        const char* part;
        QPoint at;
        Qt::CursorShape shape;
    };
    // Hand and arrow alternate, so every stop needs a change of shape, and a cursor left over from
    // the stop before would be noticed.
    const Stop stops[] = {
        {"key", At(form->KeyOfTag(7), 10, 10), Qt::PointingHandCursor},
        {"background", QPoint(100, 290), Qt::ArrowCursor},
        {"equals key", At(form->KeyOfTag(14), 60, 10), Qt::PointingHandCursor},
        {"display", At(form->DisplayLabel, 100, 9), Qt::ArrowCursor},
        {"close icon", At(form->CloseIcon, 8, 8), Qt::PointingHandCursor},
        {"degrees indicator", At(form->DegreesIndicator, 4, 6), Qt::ArrowCursor},
        {"about icon", At(form->AboutIcon, 8, 8), Qt::PointingHandCursor},
        {"hidden memory indicator", At(form->MemoryIndicator, 4, 6), Qt::ArrowCursor},
    };
    PointerDriver pointer(*form);
    for (const Stop& stop : stops) {
        pointer.Move(stop.at);
        // The shape is read from the window, not from the control under the pointer.
        EXPECT_EQ(form->cursor().shape(), stop.shape) << stop.part;
    }
}

TEST_F(MainWindow, MinimiseIconMinimisesTheWindow) {
    PointerDriver(*form).Click(Qt::LeftButton, At(form->MinimizeIcon, 8, 8));
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(MainWindow, CloseIconEndsTheEventLoopAtOnceWithoutClosingTheWindow) {
    // The click is queued so that it happens inside the loop started below. Asking a Qt event loop
    // to quit before it runs has no effect, and exec would then not return.
    QTimer::singleShot(0, form.get(), [this] {
        PointerDriver(*form).Click(Qt::LeftButton, At(form->CloseIcon, 8, 8));
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(form->isVisible()); // no closing of the window ran
}

TEST_F(MainWindow, AboutIconShowsTheAboutWindowModallyOnceForADoubleClick) {
    AboutWindow about(form.get());
    form->About = &about;
    int showings = 0;
    bool mainBlocked = false;
    // Calls itself again every 10 ms until the window is up, then presses OK on its behalf. It
    // refers to itself and to the locals by reference, so they have to live until the last timer
    // has fired.
    std::function<void()> closeWhenShown = [&] {
        if (!about.isVisible()) {
            QTimer::singleShot(10, closeWhenShown);
            return;
        }
        ++showings;
        // Has to be read before OK is pressed, because the window is modal only while it is shown.
        mainBlocked = QGuiApplication::modalWindow() == about.windowHandle();
        about.OnOkClick(about.OkLabel);
    };
    // Queued ahead of the double click, so that it can run from the event loop while the About
    // window is open.
    QTimer::singleShot(0, closeWhenShown);
    PointerDriver(*form).DoubleClick(Qt::LeftButton, At(form->AboutIcon, 8, 8));
    // Lets anything still queued after the double click run before the results are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(mainBlocked);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(MainWindow, NoKeyboardKeyDoesAnything) {
    for (int key : {Qt::Key_1, Qt::Key_Plus, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                    Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace}) {
        // The key goes to the native window instead of a chosen widget, so Qt itself picks the
        // receiver and a focused child would be covered too.
        qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, key, Qt::NoModifier,
                          QKeySequence(key).toString());
        qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier,
                          QKeySequence(key).toString());
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(form->pressed.empty());
    EXPECT_EQ(form->DisplayLabel->Caption(), "0");
    // Escape and Return are among the keys, so this also shows that neither closes the window.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindow, DisplayTextWiderThanTheLabelKeepsItsRightEdge) {
    form->DisplayLabel->SetCaption("88888888888888888888888888");
    // Only the label's rectangle is grabbed, so column 0 of the image is the label's left edge and
    // the last column its right edge.
    const QImage shown = form->grab(form->DisplayLabel->geometry()).toImage();
    // Text where a pixel is nearer the display's ink than the glass beneath.
    auto distance = [](QRgb p, Rgb c) {
        const int r = qRed(p) - c.r, g = qGreen(p) - c.g, b = qBlue(p) - c.b;
        return r * r + g * g + b * b;
    };
    auto columnHasText = [&](int x) {
        for (int y = 0; y < shown.height(); ++y)
            if (distance(shown.pixel(x, y), palette::kDisplayInk) <
                distance(shown.pixel(x, y), palette::kDisplayGlass))
                return true;
        return false;
    };
    bool nearRight = false;
    // Four columns are tried, since the gap beside a digit may leave some of them empty. One
    // column with ink is enough.
    for (int x = shown.width() - 4; x < shown.width(); ++x)
        nearRight = nearRight || columnHasText(x);
    bool atLeft = columnHasText(0) || columnHasText(1) || columnHasText(2);
    EXPECT_TRUE(nearRight);
    EXPECT_TRUE(atLeft); // cut through the text, not started after it
}

// The labels follow the calculator's state after every key, with the real
// engine behind the keys.
class Mirroring : public ::testing::Test {
protected:
    // Runs before the first fixture object is constructed. That order matters here, because the
    // window is a direct member and a Qt widget needs the application to exist.
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { ShowAndWait(form); }
    void Click(int tag) {
        // The point (10, 10) is inside the keys and clear of the near edges. Each click uses a new
        // driver, so no button state carries over from one key to the next.
        PointerDriver(form).Click(Qt::LeftButton, At(form.KeyOfTag(tag), 10, 10));
    }

    MessageBoxRecorder boxes;
    scicalc::MainWindow form;
};

TEST_F(Mirroring, IndicatorsFollowPowerInverseAndMemory) {
    Click(5);
    EXPECT_EQ(form.DisplayLabel->Caption(), "5");
    Click(18); // x to the y
    EXPECT_FALSE(form.ModeIndicator->isHidden());
    EXPECT_EQ(form.ModeIndicator->Caption(), UiText(texts::kPowerCaption));
    EXPECT_EQ(form.ModeIndicator->Hint, UiText(texts::kPowerHint));
    // The display starts again at zero for the exponent, while the indicator shows that the power
    // is still waiting.
    EXPECT_EQ(form.DisplayLabel->Caption(), "0");
    // The same label serves both states, so it stays visible and only its caption and hint change.
    Click(17); // inv abandons the power and turns inverse mode on
    EXPECT_FALSE(form.ModeIndicator->isHidden());
    EXPECT_EQ(form.ModeIndicator->Caption(), UiText(texts::kInverseCaption));
    EXPECT_EQ(form.ModeIndicator->Hint, UiText(texts::kInverseHint));
    // The second press switches inverse mode off. With no power waiting either, the label has
    // nothing to show and is hidden.
    Click(17);
    EXPECT_TRUE(form.ModeIndicator->isHidden());
    Click(31); // M+
    EXPECT_FALSE(form.MemoryIndicator->isHidden());
    Click(29); // MC
    EXPECT_TRUE(form.MemoryIndicator->isHidden());
    EXPECT_TRUE(boxes.boxes.empty());
}

// The labels have to be updated even when the key's action fails part of the way: the "E" was
// written before the conversion failed, and it must be visible behind the message.
TEST_F(Mirroring, AFaultedActionStillShowsWhatItWrote) {
    Click(19); // Exp on "0" leaves "E", which does not convert
    EXPECT_EQ(form.DisplayLabel->Caption(), "E");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The message quotes the text that could not be converted, so the expected string is built
    // with the same "E".
    EXPECT_EQ(boxes.boxes[0].Text, BoxText(FormatResString(SInvalidFloat, "E")));
}

} // namespace
} // namespace scicalc::test
