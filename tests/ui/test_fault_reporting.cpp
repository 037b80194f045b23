// SPDX-License-Identifier: GPL-3.0-or-later
// Faults escaping a handler reach the error box with the message and the
// application title, the event loop carries on, and a grab held at the time
// is ended first. The engine's own refusals are boxes owned by the main
// window.

#include "UiTestSupport.h"
#include "engine/FloatEnv.h"
#include "ui/ApplicationTitle.h"
#include "ui/PointerGrab.h"

#include <cstring>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

namespace scicalc::test {
namespace {

const QString kTitle = ApplicationTitle();

// Whether Qt Widgets carries unwind tables. Its frames lie between a
// handler that throws and the application's catcher, and an exception can
// only pass through frames the unwinder has tables for. Qt is built
// without exceptions, and where the compiler makes no unwind tables unless
// asked (32-bit ARM, MIPS) Debian's Qt Widgets has none: the exception
// ends the process in std::terminate before any catcher is reached.
bool QtWidgetsHasUnwindTables() {
    struct Search {
        bool found = false;
        bool tables = false;
    } search;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libQt6Widgets"))
                return 0;
            search.found = true;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto type = info->dlpi_phdr[i].p_type;
                if (type == PT_GNU_EH_FRAME || type == PT_ARM_EXIDX)
                    search.tables = true;
            }
            return 1;
        },
        &search);
    return !search.found || search.tables;
}

class FaultReporting : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void Show(MainWindow& form) {
        ShowAndWait(form);
        QCoreApplication::processEvents();
    }
    static void Click(MainWindow& form, std::initializer_list<int> tags) {
        for (int tag : tags)
            PointerDriver(form).Click(Qt::LeftButton, At(form.KeyOfTag(tag), 10, 10));
    }

    MessageBoxRecorder boxes;
};

TEST_F(FaultReporting, DivisionByZeroInAKeyActionShowsTheErrorBoxAndTheNextKeyWorks) {
    MainWindow form;
    Show(form);
    Click(form, {1, 13, 0, 14}); // 1 ÷ 0 =
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, BoxText(texts::kZeroDivide));
    EXPECT_EQ(boxes.boxes[0].Caption, kTitle);
    EXPECT_EQ(boxes.boxes[0].Icon, MessageIcon::Error);
    EXPECT_EQ(boxes.boxes[0].Owner, &form);
    EXPECT_EQ(form.DisplayLabel->Caption(), "0"); // what the action had written stays
    EXPECT_TRUE(FloatEnvironmentIsDefault());

    // The division stays pending after its fault; all clear, then a fresh one.
    Click(form, {33, 6, 13, 3, 14}); // AC 6 ÷ 3 =
    EXPECT_EQ(form.DisplayLabel->Caption(), "2");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(FaultReporting, EngineRefusalIsAPlainBoxOwnedByTheMainWindow) {
    MainWindow form;
    Show(form);
    Click(form, {5, 28, 24}); // 5 +/- square root
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, UiText(texts::kNegativeNumbersRefused));
    EXPECT_EQ(boxes.boxes[0].Caption, UiText(texts::kNegativeNumbersCaption));
    EXPECT_EQ(boxes.boxes[0].Icon, MessageIcon::None);
    EXPECT_EQ(boxes.boxes[0].Owner, &form);
}

// A picture that cannot be loaded, at each of the three rules.
TEST_F(FaultReporting, MissingDownPictureAtThePressIsReportedAndTheKeyStaysUp) {
    FakeKeyPictures pictures;
    pictures.failing = {KeyPictureNumber(1, KeyPictureState::Held)};
    RecordingMainWindow form(pictures.Loader());
    Show(form);
    PointerDriver pointer(form);
    pointer.Press(Qt::LeftButton, At(form.KeyOfTag(1), 10, 10));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, MissingPictureText(KeyPictureNumber(1, KeyPictureState::Held)));
    EXPECT_EQ(boxes.boxes[0].Caption, kTitle);
    EXPECT_EQ(boxes.boxes[0].Icon, MessageIcon::Error);
    EXPECT_EQ(CaptureControl(), nullptr); // the report ended the grab
    EXPECT_EQ(PictureNumber(form.KeyOfTag(1)), KeyPictureNumber(1, KeyPictureState::AtRest));
    EXPECT_FALSE(form.KeyArmed);
    pointer.Release(Qt::LeftButton, At(form.KeyOfTag(1), 10, 10));
    EXPECT_TRUE(form.pressed.empty());
}

TEST_F(FaultReporting, MissingUpPictureAtTheReleaseSkipsTheAction) {
    FakeKeyPictures pictures;
    RecordingMainWindow form(pictures.Loader());
    Show(form);
    pictures.failing = {KeyPictureNumber(1, KeyPictureState::AtRest)};
    PointerDriver(form).Click(Qt::LeftButton, At(form.KeyOfTag(1), 10, 10));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text,
              MissingPictureText(KeyPictureNumber(1, KeyPictureState::AtRest)));
    EXPECT_TRUE(form.pressed.empty());
    EXPECT_EQ(PictureNumber(form.KeyOfTag(1)),
              KeyPictureNumber(1, KeyPictureState::Held)); // keeps what it showed
}

TEST_F(FaultReporting, MissingUpPictureAtAMoveEndsTheGrabWhoseReleaseFaultsToo) {
    FakeKeyPictures pictures;
    RecordingMainWindow form(pictures.Loader());
    Show(form);
    pictures.failing = {KeyPictureNumber(1, KeyPictureState::AtRest)};
    PointerDriver pointer(form);
    pointer.Press(Qt::LeftButton, At(form.KeyOfTag(1), 10, 10));
    pointer.Move(At(form.KeyOfTag(1), 0, 10));
    // The move's fault ends the grab; the key, still armed, takes the
    // release at (-1, -1), whose own load faults in turn. Both are reported.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].Text,
              MissingPictureText(KeyPictureNumber(1, KeyPictureState::AtRest)));
    EXPECT_EQ(boxes.boxes[1].Text,
              MissingPictureText(KeyPictureNumber(1, KeyPictureState::AtRest)));
    pointer.Release(Qt::LeftButton, At(form.KeyOfTag(1), 0, 10));
    EXPECT_TRUE(form.pressed.empty());
    EXPECT_EQ(CaptureControl(), nullptr);
}

TEST_F(FaultReporting, AFaultInTheActionOfAGrabTakenAwayIsReportedAndActsOnce) {
    FakeKeyPictures pictures;
    RecordingMainWindow form(pictures.Loader());
    form.action = [](int) { throw EOverflow(); };
    Show(form);
    PointerDriver pointer(form);
    pointer.Press(Qt::LeftButton, At(form.KeyOfTag(7), 10, 10));
    CancelCapture();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, BoxText(texts::kOverflow));
    pointer.Release(Qt::LeftButton, At(form.KeyOfTag(7), 10, 10));
    EXPECT_EQ(form.pressed, std::vector<int>{7});
    EXPECT_TRUE(FloatEnvironmentIsDefault());
}

TEST_F(FaultReporting, AnExceptionEscapingAnEventHandlerIsCaughtByTheApplication) {
    if (!QtWidgetsHasUnwindTables())
        GTEST_SKIP() << "Qt Widgets has no unwind tables on this machine: no exception gets "
                        "through its frames to the application";
    struct Throwing : QObject {
        bool event(QEvent*) override { throw EConvertError("'x' n'est pas une valeur"); }
    } receiver;
    QEvent any(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &any);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Text, "'x' n'est pas une valeur.");
    EXPECT_EQ(boxes.boxes[0].Caption, kTitle);
}

} // namespace
} // namespace scicalc::test
