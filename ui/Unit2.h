#pragma once
// The About window: one large picture with a clickable "&Ok" on it, shown
// modally from the main window's About icon and hidden again by "&Ok".

#include "ui/LabelComponent.h"
#include "ui/PictureComponent.h"
#include "ui/PointerRouter.h"

#include <QWidget>

class QEventLoop;

namespace scicalc {

class TForm2 : public QWidget {
public:
    // mainWindow: the window whose monitor the first showing centres on.
    explicit TForm2(QWidget* mainWindow);

    PictureComponent* Image1;
    LabelComponent* Label1; // "&Ok"

    // Shows the window and returns when it has been closed; meanwhile the
    // program's other windows take no input.
    void ShowModal();

    void Image1MouseDown(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image1MouseMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void Label1MouseMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void Label1Click(SkinControl* Sender);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* mainWindow_;
    bool shownBefore_ = false;
    QEventLoop* modalLoop_ = nullptr;
    PointerRouter router_;
};

} // namespace scicalc
