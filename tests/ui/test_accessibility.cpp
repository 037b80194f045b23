// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns about the skinned parts, read through Qt's own
// accessibility interfaces as an assistive-technology bridge reads them.

#include "UiTestSupport.h"
#include "assets/KeyTable.h"
#include "tests/support/ProbeTexts.h"
#include "ui/AboutWindow.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

namespace scicalc::test {
namespace {

QAccessibleInterface* Describe(QObject* part) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part);
    EXPECT_NE(iface, nullptr);
    return iface;
}

QString Name(QObject* part) {
    return Describe(part)->text(QAccessible::Name);
}

class Accessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        form = std::make_unique<MainWindow>();
        form->About = new AboutWindow(form.get());
        ShowAndWait(*form);
    }

    void Click(int tag) {
        PointerDriver pointer(*form);
        pointer.Click(Qt::LeftButton, At(form->KeyOfTag(tag), 15, 10));
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<MainWindow> form;
};

TEST_F(Accessibility, EveryKeyIsAButtonNamedForWhatItDoes) {
    // By Tag, which is what a key does, never by its component name or its
    // place: the key named ImgPlus (Tag 12) multiplies. Every key says the
    // spoken name of the key table; the operator block, whose names do not
    // follow their faces, is checked by component name as well.
    const std::map<QString, QString> operators{
        {"ImgPlus", "multiply"}, {"ImgMin", "divide"}, {"ImgMult", "add"}, {"ImgDiv", "subtract"}};
    ASSERT_EQ(form->Keys.size(), std::size_t(kKeyCount));
    std::set<QString> names;
    for (PictureComponent* key : form->Keys) {
        QAccessibleInterface* iface = Describe(key);
        EXPECT_EQ(iface->role(), QAccessible::Button) << key->Tag;
        const QString name = iface->text(QAccessible::Name);
        EXPECT_EQ(name.toStdString(), SkinOfTag(key->Tag).Spoken) << key->Tag;
        if (auto it = operators.find(key->objectName()); it != operators.end()) {
            EXPECT_EQ(name, it->second) << key->objectName().toStdString();
        }
        names.insert(name);
        // One way to work it, the press, and nothing of the keyboard: no key
        // bound, no focus, no tool tip.
        EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList{"press"}) << key->Tag;
        EXPECT_TRUE(iface->actionInterface()->keyBindingsForAction("press").isEmpty()) << key->Tag;
        EXPECT_FALSE(iface->state().focusable) << key->Tag;
        EXPECT_TRUE(key->Hint.isEmpty() && key->toolTip().isEmpty()) << key->Tag;
    }
    EXPECT_EQ(names.size(), std::size_t(kKeyCount)) << "two keys share a name";
}

TEST_F(Accessibility, KeysWithAnInverseDescribeIt) {
    EXPECT_EQ(Describe(form->KeyOfTag(20))->text(QAccessible::Description),
              "arc sine in inverse mode");
    EXPECT_EQ(Describe(form->KeyOfTag(27))->text(QAccessible::Description),
              "e to the x in inverse mode");
    EXPECT_EQ(Describe(form->KeyOfTag(7))->text(QAccessible::Description), "");
}

// The interfaces read the label as it is now, so a reader asking after any
// key hears what the display shows. (The change notices sent alongside only
// go out while a screen reader is attached through the desktop's bus: the
// AT-SPI test, tests/atspi, hears them.)
TEST_F(Accessibility, DisplayIsReadOnlyTextWhoseContentIsTheNumberAfterEveryKey) {
    QAccessibleInterface* display = Describe(form->DisplayLabel);
    EXPECT_EQ(display->role(), QAccessible::EditableText);
    EXPECT_TRUE(display->state().readOnly);
    EXPECT_FALSE(display->state().editable);
    EXPECT_TRUE(display->actionInterface()->actionNames().isEmpty());
    QAccessibleTextInterface* text = display->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "0");

    for (const auto& [tag, shown] : std::vector<std::pair<int, QString>>{
             {1, "1"}, {2, "12"}, {15, "12,"}, {5, "12,5"}, {28, "-12,5"}, {33, "0"}}) {
        Click(tag);
        EXPECT_EQ(text->text(0, -1), shown) << "after the key with Tag " << tag;
        EXPECT_EQ(text->characterCount(), shown.size()) << "after the key with Tag " << tag;
        EXPECT_EQ(display->text(QAccessible::Name), shown) << "after the key with Tag " << tag;
    }
    // Each character where it is drawn: left to right, inside the display.
    const QRect shownAt(form->DisplayLabel->mapToGlobal(QPoint(0, 0)), form->DisplayLabel->size());
    Click(7);
    Click(15);
    Click(5);
    ASSERT_EQ(text->characterCount(), 3);
    EXPECT_TRUE(shownAt.contains(text->characterRect(0)));
    EXPECT_LT(text->characterRect(0).right(), text->characterRect(2).left());
    EXPECT_EQ(text->characterRect(2).right(), shownAt.right());
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(1).center()), 1);
}

// Its value is the number shown, which readers hear change; a text that is
// no number has none (NaN), and nothing sets it.
TEST_F(Accessibility, DisplayValueIsTheNumberShown) {
    QAccessibleInterface* display = Describe(form->DisplayLabel);
    QAccessibleValueInterface* value = display->valueInterface();
    ASSERT_NE(value, nullptr);
    for (const auto& [shown, number] : std::vector<std::pair<QString, double>>{
             {"0", 0.0},
             {"-12,5", -12.5},
             {"1E-5", 1e-5},
             {"2,33333333333333", 2.33333333333333},
             {"-INF", -std::numeric_limits<double>::infinity()}}) {
        form->DisplayLabel->SetCaption(shown);
        EXPECT_EQ(value->currentValue().toDouble(), number) << shown.toStdString();
    }
    for (const QString shown : {"NAN", "", "Erreur"}) {
        form->DisplayLabel->SetCaption(shown);
        EXPECT_TRUE(std::isnan(value->currentValue().toDouble())) << shown.toStdString();
    }
    form->DisplayLabel->SetCaption("7");
    value->setCurrentValue(8.0);
    EXPECT_EQ(form->DisplayLabel->Caption(), "7");
}

// What a switch device or a reader's "activate" does: the key's press runs
// as the event loop's next event, as the click would, and then does what
// the click does, faults reported in the error box included.
TEST_F(Accessibility, PressOnAKeyDoesWhatAClickDoes) {
    auto press = [&](int tag) {
        Describe(form->KeyOfTag(tag))->actionInterface()->doAction("press");
    };
    for (int tag : {7, 13, 3})
        press(tag);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DisplayLabel->Caption(), "3");
    press(14); // equals
    EXPECT_EQ(form->DisplayLabel->Caption(), "3") << "carried out inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DisplayLabel->Caption(), UiText(testing::probe::SevenThirds()));

    for (int tag : {1, 13, 0, 14})
        press(tag);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, BoxText(texts::kZeroDivide));
    EXPECT_EQ(form->DisplayLabel->Caption(), "0");
    press(17); // the labels follow, as after a click
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->ModeIndicator->isVisible());
}

// While the About window is open the main window takes no click, and no
// press either; the About window's "Ok" takes both.
TEST_F(Accessibility, PressIsRefusedWhileAnotherWindowIsModalAndOkClosesTheAboutWindow) {
    form->About->show(); // modal to the whole program, as its showing makes it
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), form->About);

    Describe(form->KeyOfTag(7))->actionInterface()->doAction("press");
    Describe(form->AboutIcon)->actionInterface()->doAction("press");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DisplayLabel->Caption(), "0");

    QAccessibleInterface* ok = Describe(form->About->OkLabel);
    ASSERT_EQ(ok->actionInterface()->actionNames(), QStringList{"press"});
    ok->actionInterface()->doAction("press");
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->About->isVisible());

    Describe(form->KeyOfTag(7))->actionInterface()->doAction("press");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DisplayLabel->Caption(), "7");
}

TEST_F(Accessibility, MainWindowIsAFrameNamedByItsTitle) {
    QAccessibleInterface* window = Describe(form.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
    EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
}

TEST_F(Accessibility, IndicatorsSpeakTheirCaptionsWhileShown) {
    QAccessibleInterface* mode = Describe(form->ModeIndicator);
    QAccessibleInterface* memory = Describe(form->MemoryIndicator);
    QAccessibleInterface* degrees = Describe(form->DegreesIndicator);

    EXPECT_FALSE(degrees->state().invisible);
    EXPECT_EQ(degrees->text(QAccessible::Name), UiText(texts::kDegreesCaption));
    EXPECT_EQ(degrees->text(QAccessible::Description), UiText(texts::kDegreesHint));
    EXPECT_TRUE(mode->state().invisible);
    EXPECT_TRUE(memory->state().invisible);

    Click(17); // inverse mode on
    EXPECT_FALSE(mode->state().invisible);
    EXPECT_EQ(mode->text(QAccessible::Name), UiText(texts::kInverseCaption));
    EXPECT_EQ(mode->text(QAccessible::Description), UiText(texts::kInverseHint));

    Click(17); // and off again
    EXPECT_TRUE(mode->state().invisible);

    Click(3);
    Click(31); // memory add
    EXPECT_FALSE(memory->state().invisible);
    EXPECT_EQ(memory->text(QAccessible::Name), UiText(texts::kMemoryCaption));
    EXPECT_EQ(memory->text(QAccessible::Description), UiText(texts::kMemoryHint));
}

TEST_F(Accessibility, ChromeIconsAreButtonsNamedByTheirToolTips) {
    for (auto [icon, name] : std::vector<std::pair<PictureComponent*, QString>>{
             {form->CloseIcon, UiText(texts::kCloseHint)},
             {form->MinimizeIcon, UiText(texts::kMinimizeHint)},
             {form->AboutIcon, UiText(texts::kAboutHint)}}) {
        EXPECT_EQ(Describe(icon)->role(), QAccessible::Button);
        EXPECT_EQ(Name(icon), name);
        EXPECT_EQ(Describe(icon)->actionInterface()->actionNames(), QStringList{"press"});
    }
    // The icon's press is its click: this one minimises the window.
    Describe(form->MinimizeIcon)->actionInterface()->doAction("press");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(Accessibility, PartsAreReachedFromTheWindow) {
    QAccessibleInterface* window = Describe(form.get());
    std::set<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i)
        children.insert(window->child(i)->object());
    EXPECT_TRUE(children.count(form->DisplayLabel));
    EXPECT_TRUE(children.count(form->KeyOfTag(12)));
    EXPECT_TRUE(children.count(form->CloseIcon));
    EXPECT_EQ(Describe(form->DisplayLabel)->parent()->object(), form.get());
}

// What a reader's mouse review asks: the part under a point of the screen.
// The background covers the whole window beneath the parts, yet it is
// never the answer: a point on it alone is the window itself.
TEST_F(Accessibility, ThePartUnderAPointIsTheOneDrawnThere) {
    QAccessibleInterface* window = Describe(form.get());
    auto under = [&](QWidget* part, QPoint at) -> QObject* {
        QAccessibleInterface* found =
            window->childAt(part->mapToGlobal(at).x(), part->mapToGlobal(at).y());
        return found ? found->object() : nullptr;
    };
    auto centre = [](QWidget* part) { return part->rect().center(); };
    for (QWidget* part : std::initializer_list<QWidget*>{
             form->KeyOfTag(7), form->KeyOfTag(13), form->KeyOfTag(14), form->DisplayLabel,
             form->DegreesIndicator, form->AboutIcon, form->CloseIcon}) {
        EXPECT_EQ(under(part, centre(part)), part) << part->objectName().toStdString();
        EXPECT_EQ(under(part, QPoint(0, 0)), part) << part->objectName().toStdString();
    }
    // The bare background between the keys, and where the hidden "Inverse"
    // would be.
    EXPECT_EQ(under(form.get(), QPoint(50, 180)), nullptr);
    EXPECT_EQ(under(form->ModeIndicator, centre(form->ModeIndicator)), nullptr);
    Click(17);
    EXPECT_EQ(under(form->ModeIndicator, centre(form->ModeIndicator)), form->ModeIndicator);
    // Off the window altogether.
    EXPECT_EQ(under(form.get(), QPoint(-5, 10)), nullptr);

    // The background is still among the children, but last.
    ASSERT_GT(window->childCount(), 1);
    EXPECT_EQ(window->child(window->childCount() - 1)->object(), form->Background);
    for (int i = 0; i < window->childCount(); ++i)
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);

    form->About->show();
    QCoreApplication::processEvents();
    QAccessibleInterface* about = Describe(form->About);
    LabelComponent* ok = form->About->OkLabel;
    const QPoint okAt = ok->mapToGlobal(centre(ok));
    ASSERT_NE(about->childAt(okAt.x(), okAt.y()), nullptr);
    EXPECT_EQ(about->childAt(okAt.x(), okAt.y())->object(), ok);
    const QPoint artAt = form->About->mapToGlobal(QPoint(800, 100));
    EXPECT_EQ(about->childAt(artAt.x(), artAt.y()), nullptr);
    form->About->hide();
}

// The display holds the window's focus for readers to follow; no key, Tab
// included, and no click moves it, and the keys still take none.
TEST_F(Accessibility, TheDisplayHoldsTheFocusThatNothingMoves) {
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), form->DisplayLabel);
    EXPECT_TRUE(Describe(form->DisplayLabel)->state().focused);
    EXPECT_TRUE(Describe(form->DisplayLabel)->state().focusable);
    Click(7);
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_7, Qt::Key_Return, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString());
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->DisplayLabel);
    EXPECT_EQ(form->DisplayLabel->Caption(), "7");
    EXPECT_FALSE(Describe(form->KeyOfTag(7))->state().focused);
}

TEST_F(Accessibility, AboutWindowIsNamedAndItsOkIsAButtonSpokenWithoutItsAcceleratorMark) {
    QAccessibleInterface* ok = Describe(form->About->OkLabel);
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_EQ(ok->text(QAccessible::Name), UiText(texts::kOkCaption).remove(u'&'));
    EXPECT_EQ(Name(form->About), UiText(texts::kAboutSpokenName));
    // What its picture says, both its lines, for those who cannot see it.
    const QString description = Describe(form->About)->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(UiText(texts::kProductName))) << description.toStdString();
    EXPECT_TRUE(description.endsWith(UiText(texts::kAboutTagline))) << description.toStdString();
    // Its picture carries Tag 0 like the 0 key, but is no key.
    QAccessibleInterface* picture = Describe(form->About->Artwork);
    EXPECT_NE(picture->role(), QAccessible::Button);
    EXPECT_NE(picture->text(QAccessible::Name), "0");
}

} // namespace
} // namespace scicalc::test
