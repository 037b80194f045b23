// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessibility.h"

#include "assets/KeyTable.h"
#include "engine/StringTable.h"
#include "ui/AboutWindow.h"
#include "ui/AccessiblePress.h"
#include "ui/DisplayAccessible.h"
#include "ui/LabelComponent.h"
#include "ui/MainWindow.h"
#include "ui/PictureComponent.h"
#include "ui/SkinWindowAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <string_view>

namespace scicalc {
namespace {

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

// The main window is the program's frame, named by its title as the task
// bar names it.
class MainWindowAccessible : public SkinWindowAccessible {
public:
    explicit MainWindowAccessible(MainWindow* window) : SkinWindowAccessible(window) {}

protected:
    const QWidget* Backdrop() const override {
        return static_cast<MainWindow*>(widget())->Background;
    }
};

// The About window's caption, "Form2", is never shown; a screen reader
// announcing the window says what it is instead, and what its picture says.
class AboutWindowAccessible : public SkinWindowAccessible {
public:
    explicit AboutWindowAccessible(AboutWindow* window) : SkinWindowAccessible(window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromUtf8(texts::kAboutSpokenName);
        if (t == QAccessible::Description)
            return QString::fromStdString(texts::AboutDescription());
        return QAccessibleWidget::text(t);
    }

protected:
    const QWidget* Backdrop() const override {
        return static_cast<AboutWindow*>(widget())->Artwork;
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

// The names follow what a key does, which is also what the calculator's Tag
// means, never the component's name: the key named ImgPlus multiplies.
QString KeyAccessibleName(int Tag) {
    if (!IsKeyTag(Tag))
        return {};
    const std::string_view name = SkinOfTag(Tag).Spoken;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString KeyAccessibleDescription(int Tag) {
    if (!IsKeyTag(Tag))
        return {};
    const std::string_view description = SkinOfTag(Tag).InverseDescription;
    return QString::fromLatin1(description.data(), qsizetype(description.size()));
}

} // namespace scicalc
