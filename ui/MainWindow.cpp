// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/Palette.h"
#include "assets/WindowPlaces.h"
#include "engine/StringTable.h"
#include "ui/AboutWindow.h"
#include "ui/ApplicationTitle.h"
#include "ui/ConnectionLoss.h"
#include "ui/CopyShortcuts.h"
#include "ui/FaultGuard.h"
#include "ui/MessageBox.h"
#include "ui/PartReach.h"
#include "ui/PictureStore.h"
#include "ui/SkinFonts.h"
#include "ui/WindowMove.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowRegion.h"
#include "ui/WindowSystem.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace scicalc {
namespace {

constexpr QSize kWindowSize(kMainWindowWidth, kMainWindowHeight);
constexpr int kKeyPictureTagLimit = 1000; // picture parts below it are keys
constexpr int kChromeTag = 1100;
constexpr QRect Rect(const Place& place) {
    return QRect(place.Left, place.Top, place.Width, place.Height);
}
const QColor kDisplayColor(OpaqueArgb(palette::kDisplayInk));
const QColor kIndicatorColor(OpaqueArgb(palette::kIndicatorInk));
QString Text(std::string_view text) {
    return QString::fromUtf8(text);
}

// Runs at the end of a scope, also when a fault leaves it.
template <typename F> struct AtScopeExit {
    F f;
    ~AtScopeExit() { f(); }
};
template <typename F> AtScopeExit(F) -> AtScopeExit<F>;

} // namespace

MainWindow::MainWindow(KeyPictureLoader loadKeyPicture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      Calc([this](std::string_view text, std::string_view caption, MessageIcon icon) {
          ShowMessageBox(this, QString::fromUtf8(text.data(), qsizetype(text.size())),
                         QString::fromUtf8(caption.data(), qsizetype(caption.size())), icon);
      }),
      loadKeyPicture_(loadKeyPicture ? std::move(loadKeyPicture)
                                     : KeyPictureLoader(LoadKeyPicture)),
      router_(this) {
    // From the first window on, whatever the program is doing when the
    // display's connection breaks, it says so once, in its own words.
    SayConnectionLossOnce();
    // No title bar shows the caption; the task bar entry does, and it names
    // the application.
    setWindowTitle(ApplicationTitle());
    setFixedSize(kWindowSize);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(WindowFont());

    CreateComponents();
    // The display holds the window's focus, which no key moves and no part
    // takes (they are all NoFocus): a screen reader then follows the display
    // as the object of the window and speaks each new number it shows.
    DisplayLabel->setFocus(Qt::OtherFocusReason);
    AddCopyShortcuts(this, [this] { OnCopy(); });
    move(DesktopCentre(WholeDesktop(), size()));
    RunGuarded([this] { OnCreate(); });
}

QFont MainWindow::DisplayFont() {
    return ArialFont(16);
}

QFont MainWindow::WindowFont() {
    return MsSansSerifFont(11);
}

void MainWindow::CreateComponents() {
    // Creation order is stacking order: the background lies under the rest.
    Background = new PictureComponent(this);
    Background->setObjectName("BgImg");
    Background->Tag = kChromeTag;
    Background->AutoSize = true;
    Background->setGeometry(QRect(QPoint(0, 0), kWindowSize)); // until its picture sizes it
    // The pictures the window was designed with are decoded here; a broken
    // one is reported and the window comes up without it.
    RunGuarded([this] { Background->SetPicture(LoadBackgroundPicture()); });
    Background->OnMouseDown = [this](auto... a) { OnBackgroundPress(a...); };

    DisplayLabel = new LabelComponent(this);
    DisplayLabel->setObjectName("Label1");
    DisplayLabel->setGeometry(Rect(kDisplayPlace));
    DisplayLabel->Alignment = Qt::AlignRight;
    DisplayLabel->setFont(DisplayFont());
    DisplayLabel->SetFontColor(kDisplayColor);
    DisplayLabel->SetCaption("0");

    ModeIndicator = CreateIndicator(Text(texts::kInverseCaption), Text(texts::kInverseHint),
                                    Rect(kModeIndicatorPlace));
    ModeIndicator->setObjectName("Label2");
    ModeIndicator->hide();
    MemoryIndicator = CreateIndicator(Text(texts::kMemoryCaption), Text(texts::kMemoryHint),
                                      Rect(kMemoryIndicatorPlace));
    MemoryIndicator->setObjectName("Label3");
    MemoryIndicator->hide();
    DegreesIndicator = CreateIndicator(Text(texts::kDegreesCaption), Text(texts::kDegreesHint),
                                       Rect(kDegreesIndicatorPlace));
    DegreesIndicator->setObjectName("Label4");

    CloseIcon = CreateChromeIcon(ChromeIcon::Close, Text(texts::kCloseHint), kCloseIcon);
    CloseIcon->OnClick = [this](SkinControl* s) { OnCloseClick(s); };
    MinimizeIcon =
        CreateChromeIcon(ChromeIcon::Minimize, Text(texts::kMinimizeHint), kMinimizeIcon);
    MinimizeIcon->OnClick = [this](SkinControl* s) { OnMinimizeClick(s); };
    AboutIcon = CreateChromeIcon(ChromeIcon::About, Text(texts::kAboutHint), kAboutIcon);
    AboutIcon->OnClick = [this](SkinControl* s) { OnAboutIconClick(s); };

    for (const KeySkin& skin : kKeys) {
        auto* key = new PictureComponent(this);
        key->setObjectName(QString::fromLatin1(skin.Name.data(), qsizetype(skin.Name.size())));
        key->Tag = TagNumber(skin.Tag);
        key->Transparent = true;
        key->setGeometry(skin.Left, skin.Top, skin.Width, kKeyHeight);
        key->setCursor(Qt::PointingHandCursor);
        key->OnMouseDown = [this](auto... a) { OnKeyPress(a...); };
        key->OnMouseMove = [this](auto... a) { OnKeyMove(a...); };
        key->OnMouseUp = [this](auto... a) { OnKeyRelease(a...); };
        Keys.push_back(key);
    }
}

LabelComponent* MainWindow::CreateIndicator(const QString& caption, const QString& hint,
                                            QRect place) {
    auto* label = new LabelComponent(this);
    label->setGeometry(place);
    label->SetCaption(caption);
    label->Hint = hint;
    label->ShowHint = true;
    label->SetFontColor(kIndicatorColor);
    return label;
}

PictureComponent* MainWindow::CreateChromeIcon(ChromeIcon picture, const QString& hint,
                                               const ChromeIconPlace& place) {
    auto* icon = new PictureComponent(this);
    icon->setObjectName(QString::fromLatin1(place.Name.data(), qsizetype(place.Name.size())));
    icon->Tag = kChromeTag;
    icon->Transparent = true;
    icon->setGeometry(place.Left, kIconTop, kIconSize, kIconSize);
    RunGuarded([&] { icon->SetPicture(LoadChromeIcon(picture)); });
    icon->Hint = hint;
    icon->ShowHint = true;
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

PictureComponent* MainWindow::KeyOfTag(int tag) const {
    for (PictureComponent* key : Keys)
        if (key->Tag == tag)
            return key;
    return nullptr;
}

void MainWindow::OnCreate() {
    const QRegion shape = RoundRectRegion(Background->width(), Background->height(), 20, 20);
    // On X11 the mask is the window's shape. A Wayland window has none: the
    // mask becomes only its input region, and the corners must be left
    // transparent in the window's own pixels.
    setMask(shape);
    if (OnWayland())
        PaintOnlyInside(shape);
    DisplayLabel->SetCaption("0");
    Calc.Reset();
    KeyArmed = false;
    for (QObject* child : children()) {
        auto* picture = dynamic_cast<PictureComponent*>(child);
        if (picture && picture->Tag < kKeyPictureTagLimit)
            picture->SetPicture(
                loadKeyPicture_(KeyPictureNumber(picture->Tag, KeyPictureState::AtRest)));
    }
}

void MainWindow::PaintOnlyInside(const QRegion& shape) {
    // Before the window is first shown, so that its surface is made with an
    // alpha channel. The background picture covers the whole shape, so the
    // window's own fill is not needed; the picture's corners outside the
    // shape are cleared and nothing else reaches them.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    Background->ClearOutside(shape);
}

void MainWindow::OnKeyPress(SkinControl* Sender, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Left)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    key->SetPicture(loadKeyPicture_(KeyPictureNumber(key->Tag, KeyPictureState::Held)));
    KeyArmed = true;
}

void MainWindow::OnKeyMove(SkinControl* Sender, ShiftState Shift, int X, int Y) {
    if (!Shift.Left)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    if (IsOverHeldKey(QPoint(X, Y), key->size())) {
        key->SetPicture(loadKeyPicture_(KeyPictureNumber(key->Tag, KeyPictureState::Held)));
        KeyArmed = true;
    } else {
        key->SetPicture(loadKeyPicture_(KeyPictureNumber(key->Tag, KeyPictureState::AtRest)));
        KeyArmed = false;
    }
}

void MainWindow::OnKeyRelease(SkinControl* Sender, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Left || !KeyArmed)
        return;
    auto* key = static_cast<PictureComponent*>(Sender);
    key->SetPicture(loadKeyPicture_(KeyPictureNumber(key->Tag, KeyPictureState::AtRest)));
    // Whether the action completes or faults, the labels show what it left,
    // and the click is spent: a grab taken away delivers a release of its
    // own, and the real release after it must not act a second time.
    AtScopeExit afterAction{[this] {
        KeyArmed = false;
        MirrorState();
    }};
    PressKey(key->Tag);
}

void MainWindow::OnKeyAction(SkinControl* Sender) {
    AtScopeExit afterAction{[this] { MirrorState(); }};
    PressKey(Sender->Tag);
}

void MainWindow::PressKey(int Tag) {
    Calc.PressKey(Tag);
}

void MainWindow::MirrorState() {
    const CalcState& state = Calc.State();
    DisplayLabel->SetCaption(QString::fromStdString(state.DisplayText));
    ModeIndicator->SetCaption(QString::fromStdString(state.IndicatorCaption));
    ModeIndicator->Hint = QString::fromStdString(state.IndicatorHint);
    ModeIndicator->setVisible(state.IndicatorShown);
    MemoryIndicator->setVisible(state.MemoryShown);
}

void MainWindow::OnBackgroundPress(SkinControl* Sender, MouseButton Button, ShiftState, int X,
                                   int Y) {
    StartWindowMove(this, Sender->mapToGlobal(QPoint(X, Y)), Button);
}

void MainWindow::OnMinimizeClick(SkinControl*) {
    showMinimized();
}

void MainWindow::OnCloseClick(SkinControl*) {
    QCoreApplication::exit(0);
}

void MainWindow::OnAboutIconClick(SkinControl*) {
    if (About)
        About->ShowModal();
}

void MainWindow::OnCopy() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(DisplayLabel->Caption());
}

} // namespace scicalc
