// SPDX-License-Identifier: GPL-3.0-or-later
// scicalc as a native Wayland client of a compositor this test drives, at
// the output scale given by SCICALC_TEST_SCALE: the shaped buffer at the
// scale, a sum by pointer events and its copy, the move by the background,
// the About window and the error box as transient children, minimise and
// close. What the client draws is checked against the program's own
// drawing, made in this process at the same device pixel ratio.

#include "assets/WindowPlaces.h"
#include "engine/FaultText.h"
#include "engine/StringTable.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/ProbeTexts.h"
#include "tests/support/SkinPoints.h"
#include "ui/ApplicationTitle.h"
#include "ui/BoxFrame.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowRegion.h"
#include "wayland/ClientRun.h"
#include "wayland/TestCompositor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QWaylandSurface>
#include <QWaylandXdgShell>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Found by the test macros for what they print of a QString.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace scicalc::wayland {
namespace {

const QString kShots = SCICALC_SCREENSHOTS;
using testing::kAboutIconCentre;
using testing::kCloseIconCentre;
using testing::KeyCentre;
using testing::kMainSize;
using testing::kMinimizeIconCentre;
constexpr QSize kAboutSize(1000, 528);
const QRect kDisplayArea(kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width,
                         kDisplayPlace.Height);
const QPoint kBackground(100, 290); // bare background below the keys
const QPoint kOk(kOkPlace.Left + kOkPlace.Width / 2, kOkPlace.Top + kOkPlace.Height / 2);

int ScaleFromEnvironment() {
    const int scale = qEnvironmentVariableIntValue("SCICALC_TEST_SCALE");
    return scale > 0 ? scale : 1;
}

// A widget as it draws itself at a device pixel ratio, in device pixels.
QImage Drawn(QWidget& widget, int scale,
             QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren) {
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), flags);
    image.setDevicePixelRatio(1);
    return image;
}

// Qt's own platforms on Linux put icons on a dialog's buttons and make room
// for them; the offscreen one used here does not.
class ButtonIconRoom : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QImage Opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

class NativeWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "wayland_test_native_window";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        QDir().mkpath(kShots);
        run = ClientRun::Start(QSize(1280, 1024), ScaleFromEnvironment(),
                               kShots + QString("/scicalc-%1x.log").arg(ScaleFromEnvironment()));
    }

    static void TearDownTestSuite() {
        run.reset();
        app.reset();
    }

    void SetUp() override {
        if (!run) {
            if (ClientRun::NotInstalledHere())
                GTEST_SKIP() << ClientRun::WhyNot().toStdString();
            FAIL() << ClientRun::WhyNot().toStdString();
        }
        // The first start on a loaded machine may take a while.
        ASSERT_TRUE(WaitFor([] { return Main() != nullptr; }, 30000)) << "no main window appeared";
    }

    static TestCompositor& Compositor() { return run->Compositor(); }
    static int Scale() { return Compositor().Scale(); }
    static Toplevel* Main() { return Compositor().MappedOfSize(kMainSize); }
    static QString Shot(const QString& name) {
        return kShots + QString("/%1-%2x.png").arg(name).arg(Scale());
    }

    static QImage DisplayShowing(const QString& text) {
        scicalc::MainWindow reference;
        reference.DisplayLabel->SetCaption(text);
        const QRect area(kDisplayArea.topLeft() * Scale(), kDisplayArea.size() * Scale());
        return Opaque(Drawn(reference, Scale()).copy(area));
    }
    static QImage DisplayShown() {
        const QRect area(kDisplayArea.topLeft() * Scale(), kDisplayArea.size() * Scale());
        return Opaque(Main()->Frame.copy(area));
    }
    static bool DisplayReads(const QString& text) {
        const QImage expected = DisplayShowing(text);
        const bool same = WaitFor([&] { return DisplayShown() == expected; });
        if (!same) {
            expected.save(Shot("display-expected"));
            DisplayShown().save(Shot("display-shown"));
        }
        return same;
    }

    // The display text, as Ctrl+C puts it on the clipboard.
    static QString Copied() { return Compositor().Copy().value_or("(nothing copied)"); }

    static void ClickKeys(std::string_view keys) {
        for (int tag : testing::KeyTags(keys))
            Compositor().Click(Main(), KeyCentre(tag));
    }

    // A toplevel other than the main window, mapped.
    static Toplevel* Other() {
        for (const auto& window : Compositor().Toplevels())
            if (window->Mapped && !window->Destroyed && window.get() != Main())
                return window.get();
        return nullptr;
    }

    static inline std::unique_ptr<QApplication> app;
    static inline std::unique_ptr<ClientRun> run;
};

TEST_F(NativeWindow, A_BufferIsTheShapeAtTheOutputScale) {
    Toplevel* main = Main();
    // Inside the shape, exactly the program's own drawing at this ratio,
    // which the X11 tests hold the X server's pixels to as well. (Waited
    // for, should a first frame come before the whole window is drawn.)
    scicalc::MainWindow reference;
    const QImage drawn = Opaque(Drawn(reference, Scale(), QWidget::DrawChildren));
    EXPECT_TRUE(WaitFor([&] { return Opaque(main->Frame) == drawn; }))
        << "not the window drawn here";
    EXPECT_EQ(main->BufferScale, Scale());
    ASSERT_EQ(main->Frame.size(), kMainSize * Scale());
    EXPECT_TRUE(main->Frame.hasAlphaChannel());
    main->Frame.save(Shot("main-window-start"));

    const QRegion shape = RoundRectRegion(kMainSize.width(), kMainSize.height(), 20, 20);
    int wrongAlpha = 0, wrongInput = 0;
    for (int y = 0; y < main->Frame.height(); ++y)
        for (int x = 0; x < main->Frame.width(); ++x) {
            const bool inside = shape.contains(QPoint(x / Scale(), y / Scale()));
            const int alpha = qAlpha(main->Frame.pixel(x, y));
            wrongAlpha += inside ? alpha != 255 : alpha != 0;
        }
    for (int y = 0; y < kMainSize.height(); ++y)
        for (int x = 0; x < kMainSize.width(); ++x)
            wrongInput +=
                main->Surface->inputRegionContains(QPoint(x, y)) != shape.contains(QPoint(x, y));
    EXPECT_EQ(wrongAlpha, 0) << "device pixels with the wrong alpha";
    EXPECT_EQ(wrongInput, 0) << "pixels where the input region is not the shape";
    EXPECT_FALSE(main->Surface->inputRegionContains(QPoint(2, 2)));
    EXPECT_TRUE(main->Surface->inputRegionContains(QPoint(10, 2)));
    EXPECT_EQ(main->Xdg->title(), TitleFromProgramPath(SCICALC_PROGRAM));
}

TEST_F(NativeWindow, B_OneThirdByPointerAndItsCopy) {
    EXPECT_TRUE(DisplayReads("0"));
    ClickKeys("1 / 3 =");
    EXPECT_TRUE(DisplayReads(QString::fromStdString(testing::probe::OneThird())));
    EXPECT_EQ(Copied(), QString::fromStdString(testing::probe::OneThird()));
    Main()->Frame.save(Shot("main-window"));
}

TEST_F(NativeWindow, C_BackgroundPressMovesTheWindowWithEitherButton) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        Toplevel* main = Main();
        const QPoint before = main->Position;
        const int requests = main->MoveRequests;
        Compositor().PointerTo(main, kBackground);
        Compositor().Press(button);
        ASSERT_TRUE(WaitFor([&] { return Compositor().Moving(); })) << "no move asked for";
        EXPECT_EQ(main->MoveRequests, requests + 1);
        Compositor().PointerTo(main, kBackground + QPoint(-40, 25));
        Compositor().Release(button);
        EXPECT_FALSE(Compositor().Moving());
        EXPECT_EQ(main->Position, before + QPoint(-40, 25));
    }
}

TEST_F(NativeWindow, D_QuickClickOnTheBackgroundLeavesTheWindowInPlace) {
    Toplevel* main = Main();
    const QPoint before = main->Position;
    const int requests = main->MoveRequests;
    Compositor().Click(main, kBackground);
    // The request comes after the release and starts nothing.
    ASSERT_TRUE(WaitFor([&] { return main->MoveRequests == requests + 1; }));
    EXPECT_FALSE(Compositor().Moving());
    Compositor().PointerTo(main, kBackground + QPoint(30, 30));
    EXPECT_EQ(main->Position, before);
    // The pointer is the client's again: the keys answer.
    ClickKeys("AC 2");
    EXPECT_TRUE(DisplayReads("2"));
}

TEST_F(NativeWindow, E_AboutWindowIsATransientModalChildClosedByOk) {
    Compositor().Click(Main(), kAboutIconCentre);
    Toplevel* about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = Compositor().MappedOfSize(kAboutSize)); }))
        << "no About window";
    EXPECT_EQ(about->Parent, Main());
    EXPECT_EQ(about->BufferScale, Scale());
    about->Frame.save(Shot("about-window"));

    // Dragged off the main window by its picture, which the main window
    // takes no clicks while it is up.
    const QPoint grip(500, 100), drag(0, 420);
    Compositor().PointerTo(about, grip);
    Compositor().Press();
    ASSERT_TRUE(WaitFor([&] { return Compositor().Moving(); })) << "no move asked for";
    Compositor().PointerTo(about, grip + drag);
    Compositor().Release();
    ClickKeys("7");
    Compositor().Click(about, kOk);
    EXPECT_TRUE(WaitFor([&] { return !about->Mapped; })) << "still open";
    EXPECT_EQ(Copied(), "2");
    ClickKeys("7");
    EXPECT_EQ(Copied(), "27");
}

TEST_F(NativeWindow, F_DivisionByZeroShowsTheErrorBoxOverTheMainWindow) {
    ClickKeys("1 / 0 =");
    Toplevel* box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = Other()) && box->Frames > 0; })) << "no error box";
    const QString title = TitleFromProgramPath(SCICALC_PROGRAM);
    EXPECT_EQ(box->Parent, Main());
    EXPECT_EQ(box->Xdg->title(), title);

    // The same box, drawn here with the program's own frame: the message,
    // the icon, one button and the caption, and no other decoration.
    std::unique_ptr<QMessageBox> reference =
        CreateMessageBox(nullptr, QString::fromStdString(ErrorBoxText(texts::kZeroDivide)), title,
                         MessageIcon::Error);
    GiveOwnFrame(reference.get());
    // The client's platform puts a theme icon on the buttons (as on X11),
    // the offscreen one here does not; with the room for it the layout is
    // the same, and the button itself is left out of the comparison.
    ButtonIconRoom room;
    for (QAbstractButton* button : reference->buttons())
        button->setStyle(&room);
    reference->setWindowModality(Qt::NonModal);
    reference->show();
    ASSERT_TRUE(WaitFor([&] { return reference->windowHandle()->isExposed(); }));
    ASSERT_EQ(reference->buttons().size(), 1);
    QAbstractButton* okButton = reference->button(QMessageBox::Ok);
    const QRect button(okButton->mapTo(reference.get(), QPoint(0, 0)), okButton->size());
    QImage drawn = Opaque(Drawn(*reference, Scale()));
    // At 1x the whole box but the button. At higher ratios the style's icon
    // drawn here is a 1x picture blown up, where the client draws it sharp;
    // the caption and the message are the same text at any.
    std::vector<QRect> compared{QRect(QPoint(0, 0), reference->size())};
    if (Scale() > 1) {
        auto* label = reference->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        compared = {QRect(0, 0, reference->width(), kBoxCaptionHeight + 1), label->geometry()};
    }
    const QRect deviceButton(button.topLeft() * Scale(), button.size() * Scale());
    QPainter(&drawn).fillRect(deviceButton, Qt::black);
    const auto matches = [&] {
        if (box->LogicalSize() != reference->size())
            return false;
        for (const QRect& part : compared) {
            const QRect device(part.topLeft() * Scale(), part.size() * Scale());
            QImage shown = Opaque(box->Frame);
            QPainter(&shown).fillRect(deviceButton, Qt::black);
            if (shown.copy(device) != drawn.copy(device))
                return false;
        }
        return true;
    };
    const bool same = WaitFor(matches);
    EXPECT_TRUE(same) << "not the box drawn here";
    if (!same)
        drawn.save(Shot("error-box-expected"));
    box->Frame.save(Shot("error-box"));
    const QPoint ok = button.center();
    reference.reset();

    Compositor().Click(box, ok);
    EXPECT_TRUE(WaitFor([&] { return !box->Mapped; })) << "box still open";
    EXPECT_TRUE(DisplayReads("0")); // what the action wrote before the fault
    ClickKeys("AC 6 / 3 =");        // and the calculator goes on
    EXPECT_TRUE(DisplayReads("2"));
}

TEST_F(NativeWindow, G_MinimiseAndClose) {
    Toplevel* main = Main();
    Compositor().Click(main, kMinimizeIconCentre);
    EXPECT_TRUE(WaitFor([&] { return main->MinimizeRequests == 1; })) << "not minimised";
    Compositor().Click(main, kCloseIconCentre);
    EXPECT_EQ(run->WaitForExit(10000), std::optional<int>(0));
    EXPECT_TRUE(WaitFor([&] { return main->Destroyed; }));
}

} // namespace
} // namespace scicalc::wayland
