#include "ui/Accessibility.h"

#include "ui/AboutWindow.h"
#include "ui/FaultGuard.h"
#include "ui/LabelComponent.h"
#include "ui/MainWindow.h"
#include "ui/PictureComponent.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <array>
#include <functional>

namespace scicalc {
namespace {

// Indexed by Tag. The names follow what a key does, which is also what the
// calculator's Tag means, never the component's name: the key named
// ImgPlus multiplies.
constexpr std::array<const char*, 38> kKeyNames{
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "add",
    "subtract",
    "multiply",
    "divide",
    "equals",
    "decimal separator",
    "pi",
    "inverse",
    "power",
    "exponent",
    "sine",
    "cosine",
    "tangent",
    "reciprocal",
    "square root",
    "square",
    "common logarithm",
    "natural logarithm",
    "change sign",
    "memory clear",
    "memory recall",
    "memory add",
    "clear entry",
    "all clear",
    "random number",
    "factorial",
    "integer part",
    "round",
};

// Whether a click on the part would reach it now: not while a modal window
// other than its own (the About window, a message box) holds the input.
bool BlockedByModal(const QWidget* part) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != part->window();
}

// A press from assistive technology is carried out as the event loop's next
// event, as a click is, never inside the call that asked for it: an action
// that opens a modal window would otherwise keep the answer from the reader
// until that window closed. Like a click it is refused while another window
// is modal, and like every handler it runs inside the fault guard.
void PressLater(QWidget* part, std::function<void()> action) {
    QMetaObject::invokeMethod(
        part,
        [part, action = std::move(action)] {
            if (!BlockedByModal(part))
                RunGuarded(action);
        },
        Qt::QueuedConnection);
}

const QString kPressAction = QStringLiteral("press");

// A part that is clicked offers the one action "press", which does what the
// click does; no keyboard key is bound to it.
class PressablePart : public QAccessibleWidget {
public:
    PressablePart(QWidget* part, QAccessible::Role role) : QAccessibleWidget(part, role) {}

    QStringList actionNames() const override {
        return PressAction() ? QStringList{kPressAction} : QStringList{};
    }
    QString localizedActionName(const QString& name) const override { return name; }
    QString localizedActionDescription(const QString& name) const override {
        return name == kPressAction ? QStringLiteral("Does what a click does") : QString();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override {
        if (name != kPressAction)
            return;
        if (std::function<void()> action = PressAction())
            PressLater(widget(), std::move(action));
    }

protected:
    // What a click on the part does, or nothing for a part that is not
    // clicked. The function holds the parts it needs, not this description.
    virtual std::function<void()> PressAction() const = 0;
};

// The click handler of a part that has one: a chrome icon, the About
// window's "&Ok".
std::function<void()> ClickOf(SkinControl* part) {
    if (!part->OnClick)
        return {};
    return [part] { part->OnClick(part); };
}

class KeyAccessible : public PressablePart {
public:
    explicit KeyAccessible(PictureComponent* key) : PressablePart(key, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const int tag = static_cast<PictureComponent*>(widget())->Tag;
        switch (t) {
        case QAccessible::Name:
            return KeyAccessibleName(tag);
        case QAccessible::Description:
            return KeyAccessibleDescription(tag);
        default:
            return QAccessibleWidget::text(t);
        }
    }

protected:
    std::function<void()> PressAction() const override {
        auto* key = static_cast<PictureComponent*>(widget());
        auto* form = static_cast<MainWindow*>(key->window());
        return [form, key] { form->OnKeyAction(key); };
    }
};

// The chrome icons are named by their tool tips.
class IconAccessible : public PressablePart {
public:
    explicit IconAccessible(PictureComponent* icon) : PressablePart(icon, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<PictureComponent*>(widget())->Hint;
        return QAccessibleWidget::text(t);
    }

protected:
    std::function<void()> PressAction() const override {
        return ClickOf(static_cast<SkinControl*>(widget()));
    }
};

// A label says its text, both as its name and as its value; its tool tip,
// where it has one, is its description. A label that is clicked ("&Ok") is
// a button.
class LabelAccessible : public PressablePart {
public:
    explicit LabelAccessible(LabelComponent* label)
        : PressablePart(label, QAccessible::StaticText) {}

    // Asked anew each time: the click handler may be given after the label
    // was first described.
    QAccessible::Role role() const override {
        return Label()->OnClick ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return Label()->SpokenCaption();
        case QAccessible::Value:
            return role() == QAccessible::StaticText ? Label()->SpokenCaption() : QString();
        case QAccessible::Description:
            return Label()->Hint;
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = role() != QAccessible::Button;
        return s;
    }

protected:
    LabelComponent* Label() const { return static_cast<LabelComponent*>(widget()); }

    std::function<void()> PressAction() const override { return ClickOf(Label()); }
};

// The display is read-only text whose content is the number shown, so a
// reader reads it as the display's content and hears it change (see
// LabelComponent::SetCaption). Nothing of it can be selected or edited, and it
// has no caret.
class DisplayAccessible : public LabelAccessible, public QAccessibleTextInterface {
public:
    using LabelAccessible::LabelAccessible;

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QAccessible::State state() const override {
        QAccessible::State s = LabelAccessible::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return LabelAccessible::interface_cast(t);
    }

    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        startOffset = qBound(0, startOffset, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    using LabelAccessible::text;

    int characterCount() const override { return int(Shown().size()); }

    // Where each character is drawn: the text keeps its right edge at the
    // display's right edge.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const QFontMetrics metrics(Label()->font());
        const int left = Label()->width() - metrics.horizontalAdvance(shown) +
                         metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, 0, metrics.horizontalAdvance(shown[offset]), Label()->height());
        return QRect(Label()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        return QString();
    }

private:
    QString Shown() const { return Label()->SpokenCaption(); }
};

// The main window is the program's frame, named by its title as the task
// bar names it.
class MainWindowAccessible : public QAccessibleWidget {
public:
    explicit MainWindowAccessible(MainWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}
};

// The About window's caption, "Form2", is never shown; a screen reader
// announcing the window says what it is instead, and what its picture says.
class AboutWindowAccessible : public QAccessibleWidget {
public:
    explicit AboutWindowAccessible(AboutWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QStringLiteral("About");
        if (t == QAccessible::Description)
            return QStringLiteral(
                "Scientific Calculator, 80-bit extended precision, 15 significant digits");
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* SkinPartInterface(const QString&, QObject* object) {
    if (auto* main = dynamic_cast<MainWindow*>(object))
        return new MainWindowAccessible(main);
    if (auto* about = dynamic_cast<AboutWindow*>(object))
        return new AboutWindowAccessible(about);
    if (auto* picture = dynamic_cast<PictureComponent*>(object)) {
        // A key is one of the main window's keys, not merely a picture with
        // a small Tag: the About picture's Tag is 0 too.
        const auto* form = dynamic_cast<const MainWindow*>(picture->window());
        if (form && form->KeyOfTag(picture->Tag) == picture)
            return new KeyAccessible(picture);
        if (!picture->Hint.isEmpty())
            return new IconAccessible(picture);
        return nullptr; // the background and the About picture: Qt's default
    }
    if (auto* label = dynamic_cast<LabelComponent*>(object)) {
        const auto* form = dynamic_cast<const MainWindow*>(label->window());
        if (form && form->DisplayLabel == label)
            return new DisplayAccessible(label);
        return new LabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(SkinPartInterface);
        return true;
    }();
    (void)installed;
}

QString KeyAccessibleName(int Tag) {
    if (Tag < 0 || Tag >= int(kKeyNames.size()))
        return {};
    return QString::fromLatin1(kKeyNames[std::size_t(Tag)]);
}

QString KeyAccessibleDescription(int Tag) {
    switch (Tag) {
    case 20:
        return QStringLiteral("arc sine in inverse mode");
    case 21:
        return QStringLiteral("arc cosine in inverse mode");
    case 22:
        return QStringLiteral("arc tangent in inverse mode");
    case 26:
        return QStringLiteral("ten to the x in inverse mode");
    case 27:
        return QStringLiteral("e to the x in inverse mode");
    default:
        return {};
    }
}

} // namespace scicalc
