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

const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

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

TEST_F(AboutWindow, OkDrawsItsAcceleratorButAltOIsNothing) {
    EXPECT_EQ(about.OkLabel->Caption(), "&Ok");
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
