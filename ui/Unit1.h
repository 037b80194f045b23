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

class TForm2;

class TForm1 : public QWidget {
public:
    // Where the keys get their pictures; the program's picture store unless
    // a test puts another source in.
    using KeyPictureLoader = std::function<QImage(int number)>;

    explicit TForm1(KeyPictureLoader loadKeyPicture = {});

    // The display's font, and the window's own, which its indicators use.
    static QFont DisplayFont();
    static QFont WindowFont();

    // The labels shown when the window opens, each with its place on the
    // background and its look, so that start-up can draw them ahead of time.
    struct OpeningLabel {
        QString Name;
        QRect Place;
        LabelLook Look;
    };
    static std::vector<OpeningLabel> OpeningLabels();

    // The About window, shown by the About icon.
    TForm2* Form2 = nullptr;

    PictureComponent* BgImg;
    LabelComponent* Label1; // the display
    LabelComponent* Label2; // the mode indicator, "Inverse" or "Power"
    LabelComponent* Label3; // the memory indicator
    LabelComponent* Label4; // the degrees indicator
    PictureComponent* ImgClose;
    PictureComponent* ImgMinimize;
    PictureComponent* Image1;            // the About icon
    std::vector<PictureComponent*> Keys; // in component order

    PictureComponent* KeyOfTag(int tag) const;

    // Whether a left release on a key makes it act; one for all keys.
    bool KeyArmed = false;

    Calculator Calc;

    void FormCreate();

    void Img0MouseDown(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Img0MouseMove(SkinControl* Sender, ShiftState Shift, int X, int Y);
    void Img0MouseUp(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void BgImgMouseDown(SkinControl* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void ImgMinimizeClick(SkinControl* Sender);
    void ImgCloseClick(SkinControl* Sender);
    void Image1Click(SkinControl* Sender);

protected:
    // The one way into the engine, once per completed click.
    virtual void PressKey(int Tag);

private:
    void CreateComponents();
    LabelComponent* CreateIndicator(const QString& caption, const QString& hint, QRect place);
    PictureComponent* CreateChromeIcon(ChromeIcon picture, const QString& hint, int left);
    void MirrorState();

    KeyPictureLoader loadKeyPicture_;
    PointerRouter router_;
};

} // namespace scicalc
