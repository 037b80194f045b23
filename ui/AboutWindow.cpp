// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutWindow.h"

#include "assets/Palette.h"
#include "assets/WindowPlaces.h"
#include "engine/StringTable.h"
#include "ui/HideOnClose.h"
#include "ui/OffTaskBar.h"
#include "ui/PictureStore.h"
#include "ui/ScaleFollower.h"
#include "ui/SkinFonts.h"
#include "ui/SwayPlacement.h"
#include "ui/WaylandShell.h"
#include "ui/WindowMove.h"
#include "ui/WindowPlacement.h"

#include <QEventLoop>
#include <QHideEvent>

namespace scicalc {
namespace {

constexpr QSize kWindowSize(1000, 528);
const QColor kRestColor(OpaqueArgb(palette::kOkAtRest));
const QColor kHoverColor(OpaqueArgb(palette::kOkUnderPointer));

} // namespace

AboutWindow::AboutWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow),
      router_(this) {
    setWindowTitle(QString::fromUtf8(texts::kAboutWindowCaption));
    setWindowModality(Qt::ApplicationModal);
    // Part of the main window's program, not an application window of its
    // own: no task bar entry of its own beside the main window's.
    KeepOffTaskBar(this);
    // Shown again and again: a close by the window system hides it, as
    // "&Ok" does, and it keeps its native window between showings.
    HideOnClose(this);
    setFixedSize(kWindowSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(MsSansSerifFont(11));

    // The picture is decoded at the first showing, so start-up does not pay
    // for a window that may never be opened.
    Artwork = new PictureComponent(this);
    Artwork->setObjectName("Image1");
    Artwork->AutoSize = true;
    Artwork->setGeometry(QRect(QPoint(0, 0), kWindowSize));
    Artwork->OnMouseDown = [this](auto... a) { OnArtworkPress(a...); };
    Artwork->OnMouseMove = [this](auto... a) { OnArtworkMove(a...); };

    OkLabel = new LabelComponent(this);
    OkLabel->setObjectName("Label1");
    OkLabel->setGeometry(kOkPlace.Left, kOkPlace.Top, kOkPlace.Width, kOkPlace.Height);
    OkLabel->setFont(MsSansSerifFont(13, true));
    OkLabel->SetFontColor(kRestColor);
    OkLabel->SetCaption(QString::fromUtf8(texts::kOkCaption));
    OkLabel->setCursor(Qt::PointingHandCursor);
    OkLabel->OnMouseMove = [this](auto... a) { OnOkMove(a...); };
    OkLabel->OnClick = [this](SkinControl* s) { OnOkClick(s); };
}

void AboutWindow::ShowModal() {
    // "&Ok" is the only way out while the other windows take no input, so
    // wherever the window would appear (centred on a screen smaller than
    // itself, or left with "&Ok" dragged off the screen) it comes back far
    // enough for the whole of "&Ok" to be on its monitor's work area.
    QRect workArea;
    if (!shownBefore_) {
        // On Wayland the window's place is the compositor's to choose: as a
        // modal dialog of the main window it opens over it and goes with it
        // in the window lists, rather than as a window of its own.
        MarkAsModalDialog(this);
        PlaceWhereLeftOnSway(this, mainWindow_, OkLabel->geometry());
        Artwork->SetPicture(LoadAboutPicture());
        workArea = WorkAreaOf(mainWindow_);
        move(WorkAreaCentre(workArea, size()));
        shownBefore_ = true;
    } else {
        workArea = WorkAreaAt(pos() + OkLabel->geometry().center());
    }
    move(KeepPlaceInside(pos(), OkLabel->geometry(), workArea));
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    raise();
    activateWindow();
    loop.exec();
    modalLoop_ = nullptr;
    if (mainWindow_)
        mainWindow_->activateWindow();
}

void AboutWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a close ends the modal showing; the window system minimising the
    // window does not, nor its being made anew at a new scale.
    if (modalLoop_ && !event->spontaneous() && !property(kBeingRemadeProperty).toBool())
        modalLoop_->quit();
}

void AboutWindow::OnArtworkPress(SkinControl* Sender, MouseButton Button, ShiftState, int X,
                                 int Y) {
    StartWindowMove(this, Sender->mapToGlobal(QPoint(X, Y)), Button);
}

void AboutWindow::OnArtworkMove(SkinControl*, ShiftState, int, int) {
    if (OkLabel->FontColor() != kRestColor)
        OkLabel->SetFontColor(kRestColor);
}

void AboutWindow::OnOkMove(SkinControl*, ShiftState, int, int) {
    if (OkLabel->FontColor() != kHoverColor)
        OkLabel->SetFontColor(kHoverColor);
}

void AboutWindow::OnOkClick(SkinControl*) {
    OkLabel->SetFontColor(kRestColor);
    hide();
}

} // namespace scicalc
