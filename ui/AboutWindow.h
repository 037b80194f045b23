// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: one large picture with a clickable "&Ok" on it, shown
// modally from the main window's About icon and hidden again by "&Ok".

#include "ui/LabelComponent.h"
#include "ui/PictureComponent.h"
#include "ui/PointerRouter.h"

#include <QWidget>

class QEventLoop;

namespace scicalc {

class AboutWindow : public QWidget {
public:
    // mainWindow: the window whose monitor the first showing centres on.
    explicit AboutWindow(QWidget* mainWindow);

    PictureComponent* Artwork = nullptr;
    LabelComponent* OkLabel; // "&Ok"

    // Shows the window and returns when it has been closed; meanwhile the
    // program's other windows take no input.
    void ShowModal();

    void OnArtworkPress(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void OnArtworkMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void OnOkMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void OnOkClick(SkinControl* Sender);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* mainWindow_;
    bool shownBefore_ = false;
    QEventLoop* modalLoop_ = nullptr;
    PointerRouter router_;
};

} // namespace scicalc
