/*
 * Shows a large picture in a frameless modal window that a click on its label closes. ShowModal
 * holds its caller in an event loop of its own; Label1Click hides the window, and hideEvent then
 * quits that loop through modalLoop_. The label's colour is shared by two move handlers: moves
 * over the label turn it yellow, moves over the picture turn it black again.
 */
#include "ui/Unit2.h"

#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"
#include "ui/WindowMove.h"
#include "ui/WindowPlacement.h"

#include <QEventLoop>
#include <QHideEvent>

namespace scicalc {
namespace {

constexpr QSize kFormSize(1000, 528);
const QColor kRestColor = Qt::black;
const QColor kHoverColor = QColor(255, 255, 0);

} // namespace

// mainWindow is also the Qt parent, so this window is deleted along with it.
TForm2::TForm2(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow),
      router_(this) {
    setWindowTitle("Form2");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kFormSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(MsSansSerifFont(11));

    // The picture is decoded at the first showing, so start-up does not pay
    // for a window that may never be opened.
    Image1 = new PictureComponent(this);
    Image1->setObjectName("Image1");
    Image1->AutoSize = true;
    Image1->setGeometry(QRect(QPoint(0, 0), kFormSize));
    Image1->OnMouseDown = [this](auto... a) { Image1MouseDown(a...); };
    Image1->OnMouseMove = [this](auto... a) { Image1MouseMove(a...); };

    Label1 = new LabelComponent(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(327, 250, 20, 16);
    Label1->setFont(MsSansSerifFont(13, true));
    Label1->SetFontColor(kRestColor);
    Label1->SetCaption("&Ok");
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->OnMouseMove = [this](auto... a) { Label1MouseMove(a...); };
    Label1->OnClick = [this](SkinControl* s) { Label1Click(s); };
}

void TForm2::ShowModal() {
    // Later showings keep the place the window was last moved to. The flag is set last, so if
    // loading the picture throws, the next showing tries again.
    if (!shownBefore_) {
        Image1->SetPicture(LoadAboutPicture());
        move(WorkAreaCentre(WorkAreaOf(mainWindow_), size()));
        shownBefore_ = true;
    }
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    raise();
    activateWindow();
    loop.exec();
    // loop lives on this stack frame; a pointer left behind would let a later hide call quit() on
    // a dead object.
    modalLoop_ = nullptr;
    if (mainWindow_)
        mainWindow_->activateWindow();
}

void TForm2::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a close ends the modal showing; the window system minimising the
    // window does not.
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

void TForm2::Image1MouseDown(SkinControl* Sender, MouseButton Button, ShiftState, int X, int Y) {
    StartWindowMove(this, Sender->mapToGlobal(QPoint(X, Y)), Button);
}

void TForm2::Image1MouseMove(SkinControl*, ShiftState, int, int) {
    if (Label1->FontColor() != kRestColor)
        Label1->SetFontColor(kRestColor);
}

void TForm2::Label1MouseMove(SkinControl*, ShiftState, int, int) {
    if (Label1->FontColor() != kHoverColor)
        Label1->SetFontColor(kHoverColor);
}

void TForm2::Label1Click(SkinControl*) {
    // Once hidden, the window gets no move over the picture to reset the colour, and the label
    // would still be yellow at the next showing.
    Label1->SetFontColor(kRestColor);
    hide();
}

} // namespace scicalc
