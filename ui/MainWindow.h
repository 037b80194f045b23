// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the rounded, skinned calculator panel. It owns the
// calculator and KeyArmed, turns the calculator's state into what the labels
// show, and carries the handlers of its keys, background and chrome icons.

#include "engine/Calculator.h"
#include "ui/LabelComponent.h"
#include "ui/PictureComponent.h"
#include "ui/PictureStore.h"
#include "ui/PointerRouter.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace scicalc {

class AboutWindow;
struct ChromeIconPlace;

class MainWindow : public QWidget {
public:
    // Where the keys get their pictures; the program's picture store unless
    // a test puts another source in.
    using KeyPictureLoader = std::function<QImage(int number)>;

    explicit MainWindow(KeyPictureLoader loadKeyPicture = {});

    // The display's font, and the window's own, which its indicators use.
    static QFont DisplayFont();
    static QFont WindowFont();

    // The About window, shown by the About icon.
    AboutWindow* About = nullptr;

    // The parts, each created with its designed component name as its
    // objectName ("BgImg", "Label1" ... "Image1"), so the window can still
    // be inspected by those names.
    PictureComponent* Background = nullptr;
    LabelComponent* DisplayLabel;
    LabelComponent* ModeIndicator; // "Inverse" or "Power"
    LabelComponent* MemoryIndicator;
    LabelComponent* DegreesIndicator;
    PictureComponent* CloseIcon;
    PictureComponent* MinimizeIcon;
    PictureComponent* AboutIcon;
    std::vector<PictureComponent*> Keys; // in component order

    PictureComponent* KeyOfTag(int tag) const;

    // Whether a left release on a key makes it act; one for all keys.
    bool KeyArmed = false;

    Calculator Calc;

    // Run once by the constructor, before the window is first shown: the
    // shape, the display's "0", a fresh calculator and the keys' up pictures.
    void OnCreate();

    // The handlers shared by all the keys, then those of the background and
    // the chrome icons.
    void OnKeyPress(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void OnKeyMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void OnKeyRelease(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    // A key pressed through assistive technology: what a completed click
    // does, PressKey with the key's Tag and the labels brought up to date.
    // The pointer's state is left as it is, since no pointer took part.
    void OnKeyAction(SkinControl* Sender);
    void OnBackgroundPress(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void OnMinimizeClick(SkinControl* Sender);
    void OnCloseClick(SkinControl* Sender);
    void OnAboutIconClick(SkinControl* Sender);
    // Ctrl+C and Ctrl+Insert: the display text, exactly as shown, goes onto
    // the clipboard; the display and the calculator stay as they are.
    void OnCopy();

protected:
    // The one way into the engine, once per completed click.
    virtual void PressKey(int Tag);

private:
    void CreateComponents();
    LabelComponent* CreateIndicator(const QString& caption, const QString& hint, QRect place);
    PictureComponent* CreateChromeIcon(ChromeIcon picture, const QString& hint,
                                       const ChromeIconPlace& place);
    void MirrorState();
    // Leaves everything outside shape transparent (see OnCreate).
    void PaintOnlyInside(const QRegion& shape);

    KeyPictureLoader loadKeyPicture_;
    PointerRouter router_;
};

} // namespace scicalc
