// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: shown modally, "&Ok" turns yellow under the pointer and
// black over the picture, a click on it closes the window, and the next
// showing finds the window where it was left.

#include "UiTestSupport.h"
#include "ui/AboutWindow.h"
#include "ui/WindowPlacement.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

const QColor kYellow(OpaqueArgb(palette::kOkUnderPointer));
const QColor kBlack(OpaqueArgb(palette::kOkAtRest));

class AboutWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { ShowAndWait(main); }

    // Shows the About window modally and runs inside while it is up; the
    // showing must have ended when inside has finished.
    void WhileShown(std::function<void(PointerDriver&)> inside) {
        bool ran = false;
        std::function<void()> step = [&] {
            if (!about.isVisible() || !about.windowHandle()->isExposed()) {
                QTimer::singleShot(5, step);
                return;
            }
            PointerDriver pointer(about);
            inside(pointer);
            ran = true;
            if (about.isVisible()) {
                ADD_FAILURE() << "the About window is still shown";
                about.hide();
            }
        };
        QTimer::singleShot(0, step);
        about.ShowModal();
        EXPECT_TRUE(ran);
    }

    QPoint OnOk(int x = 5, int y = 5) const { return At(about.OkLabel, x, y); }

    MessageBoxRecorder boxes;
    MainWindow main;
    scicalc::AboutWindow about{&main};
};

TEST_F(AboutWindow, OkColoursFollowThePointerAndAClickCloses) {
    EXPECT_TRUE(about.Artwork->Picture().isNull()); // decoded only when first shown
    WhileShown([&](PointerDriver& pointer) {
        EXPECT_EQ(about.Artwork->Picture().size(), QSize(1000, 528));
        EXPECT_EQ(about.OkLabel->FontColor(), kBlack);
        pointer.Move(OnOk());
        EXPECT_EQ(about.OkLabel->FontColor(), kYellow);
        pointer.Move(QPoint(600, 400));
        EXPECT_EQ(about.OkLabel->FontColor(), kBlack);
        pointer.Move(OnOk(10, 8));
        EXPECT_EQ(about.OkLabel->FontColor(), kYellow);
        pointer.Click(Qt::LeftButton, OnOk(10, 8));
        EXPECT_EQ(about.OkLabel->FontColor(), kBlack);
    });
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, PointerIsAHandOverOkOnly) {
    WhileShown([&](PointerDriver& pointer) {
        pointer.Move(QPoint(600, 400));
        EXPECT_EQ(about.cursor().shape(), Qt::ArrowCursor);
        pointer.Move(OnOk());
        EXPECT_EQ(about.cursor().shape(), Qt::PointingHandCursor);
        pointer.Move(QPoint(600, 400));
        EXPECT_EQ(about.cursor().shape(), Qt::ArrowCursor);
        pointer.Click(Qt::LeftButton, OnOk());
    });
}

TEST_F(AboutWindow, FirstShownOnTheWorkAreaCentreThenWhereItWasLeft) {
    QPoint dragged;
    WhileShown([&](PointerDriver& pointer) {
        EXPECT_EQ(about.pos(), WorkAreaCentre(WorkAreaOf(&main), about.size()));
        const QPoint before = about.pos();
        const QPoint mainBefore = main.pos();
        pointer.Press(Qt::LeftButton, QPoint(500, 100));
        pointer.Move(QPoint(540, 130));
        pointer.Release(Qt::LeftButton, QPoint(540, 130));
        dragged = about.pos();
        EXPECT_EQ(dragged, before + QPoint(40, 30));
        EXPECT_EQ(main.pos(), mainBefore); // only the About window moves
        // The driver's points stay put on the screen: "&Ok" is now 40, 30 further.
        pointer.Click(Qt::LeftButton, OnOk() + QPoint(40, 30));
    });
    WhileShown([&](PointerDriver& pointer) {
        EXPECT_EQ(about.pos(), dragged);
        EXPECT_EQ(about.OkLabel->FontColor(), kBlack);
        pointer.Click(Qt::LeftButton, OnOk());
    });
}

TEST(AboutPlacement, KeepsTheOkPlaceInsideTheWorkAreaByTheLeastMove) {
    const QRect ok(327, 250, 20, 16); // "&Ok" in the About window
    struct Case {
        QPoint topLeft;
        QRect workArea;
        QPoint placed;
    } cases[] = {
        {{460, 256}, {0, 0, 1920, 1040}, {460, 256}},     // inside: left alone
        {{-340, -144}, {0, 0, 320, 240}, {-327, -144}},   // centred on 320 x 240
        {{-400, -164}, {0, 0, 200, 200}, {-327, -164}},   // centred on 200 x 200
        {{0, 0}, {0, 0, 200, 200}, {-147, -66}},          // off the bottom right
        {{-900, -700}, {0, 0, 1920, 1040}, {-327, -250}}, // off the top left
        {{1700, 300}, {1920, 0, 800, 600}, {1700, 300}},  // on the second monitor
        {{3000, 900}, {1920, 0, 800, 600}, {2373, 334}},  // off the second monitor
        {{-100, 0}, {0, 0, 10, 8}, {-327, -250}},         // smaller than "&Ok": its top-left wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topLeft.x() << "," << c.topLeft.y());
        EXPECT_EQ(KeepPlaceInside(c.topLeft, ok, c.workArea), c.placed);
    }
}

TEST_F(AboutWindow, LeftWithOkOffTheScreenItComesBackWithOkOnIt) {
    WhileShown([&](PointerDriver& pointer) { pointer.Click(Qt::LeftButton, OnOk()); });
    const QRect workArea = WorkAreaOf(&about);
    // As if a drag had taken "&Ok" past the bottom right before it closed.
    about.move(workArea.bottomRight() - QPoint(100, 50));
    WhileShown([&](PointerDriver& pointer) {
        const QRect ok = about.OkLabel->geometry().translated(about.pos());
        EXPECT_TRUE(workArea.contains(ok)) << ok.x() << "," << ok.y();
        EXPECT_EQ(ok.bottomRight(), workArea.bottomRight()); // and not a pixel further
        pointer.Click(Qt::LeftButton, OnOk());
    });
}

TEST_F(AboutWindow, OkDrawsItsAcceleratorButAltOIsNothing) {
    EXPECT_EQ(about.OkLabel->Caption(), UiText(texts::kOkCaption));
    WhileShown([&](PointerDriver& pointer) {
        for (auto modifiers : {Qt::AltModifier, Qt::NoModifier}) {
            qt_handleKeyEvent(about.windowHandle(), QEvent::KeyPress, Qt::Key_O, modifiers, "o");
            qt_handleKeyEvent(about.windowHandle(), QEvent::KeyRelease, Qt::Key_O, modifiers, "o");
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(about.isVisible());
        // The underline under the O: a row of dark pixels below the text.
        const QImage ok = about.grab(about.OkLabel->geometry()).toImage();
        int darkInLowestRows = 0;
        for (int y = ok.height() - 4; y < ok.height(); ++y)
            for (int x = 0; x < 8; ++x)
                darkInLowestRows += QColor(ok.pixel(x, y)).lightness() < 80;
        EXPECT_GE(darkInLowestRows, 4);
        pointer.Click(Qt::LeftButton, OnOk());
    });
}

TEST_F(AboutWindow, PressingOkAndReleasingOffItDoesNotClose) {
    WhileShown([&](PointerDriver& pointer) {
        pointer.Press(Qt::LeftButton, OnOk());
        pointer.Move(QPoint(700, 300));
        pointer.Release(Qt::LeftButton, QPoint(700, 300));
        EXPECT_TRUE(about.isVisible());
        pointer.Click(Qt::LeftButton, OnOk());
    });
}

} // namespace
} // namespace scicalc::test
