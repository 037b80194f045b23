// What a screen reader learns about the skinned parts, read through Qt's own
// accessibility interfaces as an assistive-technology bridge reads them.

#include "UiTestSupport.h"
#include "ui/AboutWindow.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>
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
    // place: the key named ImgPlus (Tag 12) multiplies.
    const std::map<int, QString> expected{
        {0, "0"},
        {7, "7"},
        {9, "9"},
        {10, "add"},
        {11, "subtract"},
        {12, "multiply"},
        {13, "divide"},
        {14, "equals"},
        {15, "decimal separator"},
        {16, "pi"},
        {17, "inverse"},
        {18, "power"},
        {19, "exponent"},
        {20, "sine"},
        {21, "cosine"},
        {22, "tangent"},
        {23, "reciprocal"},
        {24, "square root"},
        {25, "square"},
        {26, "common logarithm"},
        {27, "natural logarithm"},
        {28, "change sign"},
        {29, "memory clear"},
        {30, "memory recall"},
        {31, "memory add"},
        {32, "clear entry"},
        {33, "all clear"},
        {34, "random number"},
        {35, "factorial"},
        {36, "integer part"},
        {37, "round"},
    };
    ASSERT_EQ(form->Keys.size(), 38u);
    std::set<QString> names;
    for (PictureComponent* key : form->Keys) {
        QAccessibleInterface* iface = Describe(key);
        EXPECT_EQ(iface->role(), QAccessible::Button) << key->Tag;
        const QString name = iface->text(QAccessible::Name);
        if (auto it = expected.find(key->Tag); it != expected.end()) {
            EXPECT_EQ(name, it->second) << key->objectName().toStdString();
        }
        names.insert(name);
        // Describing a key adds no way to work it: no action, no focus, no
        // tool tip.
        EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty()) << key->Tag;
        EXPECT_FALSE(iface->state().focusable) << key->Tag;
        EXPECT_TRUE(key->Hint.isEmpty() && key->toolTip().isEmpty()) << key->Tag;
    }
    EXPECT_EQ(names.size(), 38u) << "two keys share a name";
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
// go out while a screen reader is attached through the desktop's bus, which
// a headless test has not.)
TEST_F(Accessibility, DisplaySpeaksItsTextAsNameAndValueAfterEveryKey) {
    QAccessibleInterface* display = Describe(form->DisplayLabel);
    EXPECT_EQ(display->role(), QAccessible::StaticText);
    EXPECT_TRUE(display->state().readOnly);
    EXPECT_EQ(display->text(QAccessible::Name), "0");

    for (const auto& [tag, shown] : std::vector<std::pair<int, QString>>{
             {1, "1"}, {2, "12"}, {15, "12,"}, {5, "12,5"}, {28, "-12,5"}, {33, "0"}}) {
        Click(tag);
        EXPECT_EQ(display->text(QAccessible::Name), shown) << "after the key with Tag " << tag;
        EXPECT_EQ(display->text(QAccessible::Value), shown) << "after the key with Tag " << tag;
    }
}

TEST_F(Accessibility, IndicatorsSpeakTheirCaptionsWhileShown) {
    QAccessibleInterface* mode = Describe(form->ModeIndicator);
    QAccessibleInterface* memory = Describe(form->MemoryIndicator);
    QAccessibleInterface* degrees = Describe(form->DegreesIndicator);

    EXPECT_FALSE(degrees->state().invisible);
    EXPECT_EQ(degrees->text(QAccessible::Name), "D");
    EXPECT_EQ(degrees->text(QAccessible::Description), "Degrees");
    EXPECT_TRUE(mode->state().invisible);
    EXPECT_TRUE(memory->state().invisible);

    Click(17); // inverse mode on
    EXPECT_FALSE(mode->state().invisible);
    EXPECT_EQ(mode->text(QAccessible::Name), "Inverse");
    EXPECT_EQ(mode->text(QAccessible::Description), "Inverse function");

    Click(17); // and off again
    EXPECT_TRUE(mode->state().invisible);

    Click(3);
    Click(31); // memory add
    EXPECT_FALSE(memory->state().invisible);
    EXPECT_EQ(memory->text(QAccessible::Name), "M");
    EXPECT_EQ(memory->text(QAccessible::Description), "Memory");
}

TEST_F(Accessibility, ChromeIconsAreButtonsNamedByTheirToolTips) {
    for (auto [icon, name] :
         std::vector<std::pair<PictureComponent*, QString>>{{form->CloseIcon, "Exit"},
                                                            {form->MinimizeIcon, "Minimize"},
                                                            {form->AboutIcon, "About.."}}) {
        EXPECT_EQ(Describe(icon)->role(), QAccessible::Button);
        EXPECT_EQ(Name(icon), name);
    }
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

TEST_F(Accessibility, AboutWindowIsNamedAndItsOkIsAButtonSpokenWithoutItsAcceleratorMark) {
    QAccessibleInterface* ok = Describe(form->About->OkLabel);
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_EQ(ok->text(QAccessible::Name), "Ok");
    EXPECT_EQ(Name(form->About), "About");
    // Its picture carries Tag 0 like the 0 key, but is no key.
    QAccessibleInterface* picture = Describe(form->About->Artwork);
    EXPECT_NE(picture->role(), QAccessible::Button);
    EXPECT_NE(picture->text(QAccessible::Name), "0");
}

} // namespace
} // namespace scicalc::test
