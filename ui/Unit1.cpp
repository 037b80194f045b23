/*
 * Builds the calculator window out of picture and label parts and turns clicks on them into calls
 * on the engine. The constructor creates the parts first; FormCreate then rounds the window's
 * outline, resets the engine and loads the key pictures. The mouse handlers of the keys share
 * KeyArmed: a left press or a drag back onto the key arms it, a drag off the key disarms it, and
 * an armed left release calls PressKey. After that release MirrorState copies the engine's state
 * into the labels.
 */
#include "ui/Unit1.h"

#include "engine/FaultText.h"
#include "ui/Accessibility.h"
#include "ui/FaultGuard.h"
#include "ui/KeyLayout.h"
#include "ui/MessageBox.h"
#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"
#include "ui/Unit2.h"
#include "ui/WindowMove.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowRegion.h"

#include <QCoreApplication>

namespace scicalc {
namespace {

constexpr QSize kFormSize(226, 304);
constexpr int kKeyPictureTagLimit = 1000; // picture parts below it are keys
constexpr int kChromeTag = 1100;

// Each key tag has a pair of picture numbers, up and then down: tag 0 gives 10 and 11, tag 12
// gives 130 and 131.
int UpPicture(int tag) {
    return (tag + 1) * 10;
}
int DownPicture(int tag) {
    return (tag + 1) * 10 + 1;
}

// Runs at the end of a scope, also when a fault leaves it.
template <typename F> struct AtScopeExit {
    // f must not throw: a destructor is noexcept by default, so an exception leaving it would end
    // the program.
    F f;
    ~AtScopeExit() { f(); }
};
template <typename F> AtScopeExit(F) -> AtScopeExit<F>;

} // namespace

TForm1::TForm1(KeyPictureLoader loadKeyPicture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      Calc([this](std::string_view text, std::string_view caption, MessageIcon icon) {
          // A string_view need not end in a null character, so the lengths are passed along.
          ShowMessageBox(this, QString::fromUtf8(text.data(), qsizetype(text.size())),
                         QString::fromUtf8(caption.data(), qsizetype(caption.size())), icon);
      }),
      loadKeyPicture_(loadKeyPicture ? std::move(loadKeyPicture)
                                     : KeyPictureLoader(LoadKeyPicture)),
      router_(this) {
    // Before the first part exists, so that none is ever described by Qt's
    // guesses.
    InstallAccessibility();
    // No title bar shows the caption; the task bar entry does, and it names
    // the application.
    setWindowTitle(QString::fromStdString(ApplicationTitle()));
    setFixedSize(kFormSize);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(WindowFont());

    // FormCreate depends on these parts: it reads the size of BgImg, writes to Label1 and walks
    // the window's children.
    CreateComponents();
    move(DesktopCentre(WholeDesktop(), size()));
    RunGuarded([this] { FormCreate(); });
}

namespace {

constexpr QRect kDisplayPlace(15, 33, 196, 18);
constexpr QRect kDegreesPlace(80, 20, 8, 13);
const QColor kDisplayColor(0, 255, 0);
const QColor kIndicatorColor(Qt::red);

} // namespace

QFont TForm1::DisplayFont() {
    return ArialFont(16);
}

QFont TForm1::WindowFont() {
    return MsSansSerifFont(11);
}

// Label1 and Label4 as CreateComponents sets them up. Places and colours come from shared
// constants, but the captions and alignments are written out in both functions, so a change to one
// needs the same change in the other. Label2 and Label3 are left out because they start hidden.
std::vector<TForm1::OpeningLabel> TForm1::OpeningLabels() {
    return {
        {"Label1",
         kDisplayPlace,
         {"0", DisplayFont(), kDisplayColor, Qt::AlignRight, kDisplayPlace.size()}},
        {"Label4",
         kDegreesPlace,
         {"D", WindowFont(), kIndicatorColor, Qt::AlignLeft, kDegreesPlace.size()}},
    };
}

void TForm1::CreateComponents() {
    // Creation order is stacking order: the background lies under the rest.
    BgImg = new PictureComponent(this);
    BgImg->setObjectName("BgImg");
    BgImg->Tag = kChromeTag;
    BgImg->AutoSize = true;
    BgImg->setGeometry(QRect(QPoint(0, 0), kFormSize)); // until its picture sizes it
    // The pictures the window was designed with are decoded here; a broken
    // one is reported and the window comes up without it.
    RunGuarded([this] { BgImg->SetPicture(LoadBackgroundPicture()); });
    BgImg->OnMouseDown = [this](auto... a) { BgImgMouseDown(a...); };

    Label1 = new LabelComponent(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(kDisplayPlace);
    Label1->Alignment = Qt::AlignRight;
    Label1->setFont(DisplayFont());
    Label1->SetFontColor(kDisplayColor);
    Label1->SetCaption("0");

    Label2 = CreateIndicator("Inverse", "Inverse function", QRect(35, 20, 35, 13));
    Label2->setObjectName("Label2");
    Label2->hide();
    Label3 = CreateIndicator("M", "Memory", QRect(15, 20, 9, 13));
    Label3->setObjectName("Label3");
    Label3->hide();
    Label4 = CreateIndicator("D", "Degrees", kDegreesPlace);
    Label4->setObjectName("Label4");

    ImgClose = CreateChromeIcon(ChromeIcon::Close, "Exit", 195);
    ImgClose->setObjectName("ImgClose");
    ImgClose->OnClick = [this](SkinControl* s) { ImgCloseClick(s); };
    ImgMinimize = CreateChromeIcon(ChromeIcon::Minimize, "Minimize", 170);
    ImgMinimize->setObjectName("ImgMinimize");
    ImgMinimize->OnClick = [this](SkinControl* s) { ImgMinimizeClick(s); };
    Image1 = CreateChromeIcon(ChromeIcon::About, "About..", 145);
    Image1->setObjectName("Image1");
    Image1->OnClick = [this](SkinControl* s) { Image1Click(s); };

    // One set of handlers serves all keys; they tell the keys apart by the Tag of the sender.
    for (const KeyPlace& place : KeyLayout) {
        auto* key = new PictureComponent(this);
        key->setObjectName(place.Name);
        key->Tag = place.Tag;
        key->Transparent = true;
        key->setGeometry(place.Left, place.Top, place.Width, KeyHeight);
        key->setCursor(Qt::PointingHandCursor);
        key->OnMouseDown = [this](auto... a) { Img0MouseDown(a...); };
        key->OnMouseMove = [this](auto... a) { Img0MouseMove(a...); };
        key->OnMouseUp = [this](auto... a) { Img0MouseUp(a...); };
        Keys.push_back(key);
    }
}

// No font is set here, so the label takes over the window's own.
LabelComponent* TForm1::CreateIndicator(const QString& caption, const QString& hint, QRect place) {
    auto* label = new LabelComponent(this);
    label->setGeometry(place);
    label->SetCaption(caption);
    label->Hint = hint;
    label->ShowHint = true;
    label->SetFontColor(kIndicatorColor);
    return label;
}

// The icons share top and size and differ in left alone: 145, 170 and 195 put them 25 pixels
// apart. The chrome tag, 1100, lies above the key limit of 1000, so FormCreate does not give them
// key pictures.
PictureComponent* TForm1::CreateChromeIcon(ChromeIcon picture, const QString& hint, int left) {
    auto* icon = new PictureComponent(this);
    icon->Tag = kChromeTag;
    icon->Transparent = true;
    icon->setGeometry(left, 10, 16, 16);
    RunGuarded([&] { icon->SetPicture(LoadChromeIcon(picture)); });
    icon->Hint = hint;
    icon->ShowHint = true;
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

// Returns the first key with the tag, or null when no key has it.
PictureComponent* TForm1::KeyOfTag(int tag) const {
    for (PictureComponent* key : Keys)
        if (key->Tag == tag)
            return key;
    return nullptr;
}

void TForm1::FormCreate() {
    // BgImg sizes itself to its picture, so the outline follows the picture; this must run after
    // the picture is set.
    setMask(RoundRectRegion(BgImg->width(), BgImg->height(), 20, 20));
    Label1->SetCaption("0");
    Calc.Reset();
    KeyArmed = false;
    // The cast drops labels and other children, the tag limit drops background and icons. A fault
    // in the loader ends the loop at that key, with display and engine already reset.
    for (QObject* child : children()) {
        auto* picture = dynamic_cast<PictureComponent*>(child);
        if (picture && picture->Tag < kKeyPictureTagLimit)
            picture->SetPicture(loadKeyPicture_(UpPicture(picture->Tag)));
    }
}

void TForm1::Img0MouseDown(SkinControl* Sender, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Left)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    // Loaded before arming: if the loader throws, this press has not armed the key.
    key->SetPicture(loadKeyPicture_(DownPicture(key->Tag)));
    KeyArmed = true;
}

// Without the left button held this is mere hovering and changes nothing. During a drag the
// picture and KeyArmed change together, so a key drawn as pressed is one that will act on release.
void TForm1::Img0MouseMove(SkinControl* Sender, ShiftState Shift, int X, int Y) {
    if (!Shift.Left)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    // Strict on all four sides: the leftmost column and the top row count as
    // off the key.
    const bool overKey = 0 < X && X < key->width() && 0 < Y && Y < key->height();
    if (overKey) {
        key->SetPicture(loadKeyPicture_(DownPicture(key->Tag)));
        KeyArmed = true;
    } else {
        key->SetPicture(loadKeyPicture_(UpPicture(key->Tag)));
        KeyArmed = false;
    }
}

void TForm1::Img0MouseUp(SkinControl* Sender, MouseButton Button, ShiftState, int, int) {
    // After a drag off the key there is nothing to redraw here: Img0MouseMove has already put the
    // up picture back.
    if (Button != MouseButton::Left || !KeyArmed)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    // The up picture returns before the action, so a fault in PressKey cannot leave the key drawn
    // as pressed.
    key->SetPicture(loadKeyPicture_(UpPicture(key->Tag)));
    // Whether the action completes or faults, the labels show what it left,
    // and the click is spent: a grab taken away delivers a release of its
    // own, and the real release after it must not act a second time.
    AtScopeExit afterAction{[this] {
        KeyArmed = false;
        MirrorState();
    }};
    PressKey(key->Tag);
}

void TForm1::PressKey(int Tag) {
    Calc.PressKey(Tag);
}

// Label4 takes no part in this: its "D" stays as CreateComponents set it.
void TForm1::MirrorState() {
    const CalcState& state = Calc.State();
    Label1->SetCaption(QString::fromStdString(state.DisplayText));
    Label2->SetCaption(QString::fromStdString(state.IndicatorCaption));
    Label2->Hint = QString::fromStdString(state.IndicatorHint);
    Label2->setVisible(state.IndicatorShown);
    Label3->setVisible(state.MemoryShown);
}

void TForm1::BgImgMouseDown(SkinControl* Sender, MouseButton Button, ShiftState, int X, int Y) {
    // X and Y count from the sender's corner, while the move needs a point on the screen.
    StartWindowMove(this, Sender->mapToGlobal(QPoint(X, Y)), Button);
}

void TForm1::ImgMinimizeClick(SkinControl*) {
    showMinimized();
}

void TForm1::ImgCloseClick(SkinControl*) {
    // Ends the application's event loop with code 0 instead of closing this window; control still
    // returns here first.
    QCoreApplication::exit(0);
}

void TForm1::Image1Click(SkinControl*) {
    // Form2 is null until someone sets it, and the click then does nothing. ShowModal returns only
    // once the About window has closed, so this handler stays on the stack until then.
    if (Form2)
        Form2->ShowModal();
}

} // namespace scicalc
