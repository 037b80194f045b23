// SPDX-License-Identifier: GPL-3.0-or-later
// The keys follow the pointer by the press, move and release rules: a click
// that comes up over the key it went down on acts exactly once.

#include "UiTestSupport.h"
#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "ui/PointerGrab.h"

#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

constexpr int kOne = TagNumber(KeyTag::Digit1);    // a 30-wide key
constexpr int kEquals = TagNumber(KeyTag::Equals); // the 70-wide key
constexpr int kTwo = TagNumber(KeyTag::Digit2);

class KeyPressTracking : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        form = std::make_unique<RecordingMainWindow>(pictures.Loader());
        ShowAndWait(*form);
        // Building the window already loads the up pictures. Dropping those entries leaves only
        // the loads that the pointer causes, which the tests compare exactly or expect to be
        // absent.
        pictures.loads.clear();
    }

    PictureComponent* Key(int tag) const { return form->KeyOfTag(tag); }
    QPoint OnKey(int tag, int x, int y) const { return At(Key(tag), x, y); }
    static int Up(int tag) { return KeyPictureNumber(tag, KeyPictureState::AtRest); }
    static int Down(int tag) { return KeyPictureNumber(tag, KeyPictureState::Held); }

    MessageBoxRecorder boxes;
    FakeKeyPictures pictures;
    std::unique_ptr<RecordingMainWindow> form;
};

// One pointer gesture, the key actions it must lead to, and the picture the
// first key shows afterwards.
struct Gesture {
    const char* name;
    int tag;
    // Receives the driver and a function that turns (tag, x, y) into a point in the window, so a
    // gesture can be written down before any window exists.
    std::function<void(PointerDriver&, std::function<QPoint(int, int, int)>)> run;
    std::vector<int> expectedActions;
    // True only for a gesture that stops with the button still held, when the key must still show
    // its down picture.
    bool endsDown;
};

void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name << " on the key " << SkinOfTag(g.tag).Word;
}

class KeyGestures : public KeyPressTracking, public ::testing::WithParamInterface<Gesture> {};

TEST_P(KeyGestures, ActOnlyWhenTheReleaseFollowsAnArmingPressOrMove) {
    const Gesture& g = GetParam();
    PointerDriver pointer(*form);
    const int w = Key(g.tag)->width();
    const int h = Key(g.tag)->height();
    // The far-edge notation lets one gesture fit keys of different sizes. On a 30-wide key x =
    // -1001 becomes 29, the last column, and x = -1000 becomes 30, the first one past it. The
    // width and height are those of the gesture's own key.
    auto on = [&](int tag, int x, int y) {
        // x or y below -1000 counts from the key's far edge: -1001 is w - 1.
        if (x <= -1000)
            x = w + (x + 1000);
        if (y <= -1000)
            y = h + (y + 1000);
        return OnKey(tag, x, y);
    };
    g.run(pointer, on);
    // The whole list is compared, so a missing action, an extra one and an action by another key
    // all fail.
    EXPECT_EQ(form->pressed, g.expectedActions);
    EXPECT_EQ(PictureNumber(Key(g.tag)), g.endsDown ? Down(g.tag) : Up(g.tag));
}

const QPoint kBackground(100, 290);
const QPoint kOutsideWindow(-40, 400);

// Builds every gesture twice, once for a narrow key and once for the wide one, so no rule can
// depend on a particular width.
std::vector<Gesture> Gestures() {
    std::vector<Gesture> all;
    for (int tag : {kOne, kEquals}) {
        // The gestures run long after this loop has ended, so each one captures the tag by value.
        // An omitted last argument means the key ends up.
        auto add = [&](const char* name, auto run, std::vector<int> actions, bool down = false) {
            all.push_back({name, tag, run, actions, down});
        };
        using P = PointerDriver&;
        using On = std::function<QPoint(int, int, int)>;
        add("PressAndRelease", [tag](P p, On on) { p.Click(Qt::LeftButton, on(tag, 10, 10)); },
            {tag});
        add("MoveOffAndReleaseOff",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(kBackground);
                p.Release(Qt::LeftButton, kBackground);
            },
            {});
        // No second press is needed: while the left button stays down, moving back inside arms the
        // key again.
        add("OffAndBackOn",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(kBackground);
                p.Move(on(tag, 5, 5));
                p.Release(Qt::LeftButton, on(tag, 5, 5));
            },
            {tag});
        // For a move, column 0 counts as outside although it belongs to the key. Only x from 1 to
        // w - 1 keeps the key armed.
        add("MoveToLeftColumnDisarms",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(on(tag, 0, 10));
                p.Release(Qt::LeftButton, on(tag, 0, 10));
            },
            {});
        // The same holds vertically: row 0 disarms, so y has to be at least 1.
        add("MoveToTopRowDisarms",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(on(tag, 10, 0));
                p.Release(Qt::LeftButton, on(tag, 10, 0));
            },
            {});
        // The far edges are inclusive, unlike the near ones. On the 30-wide key the move to x = 29
        // keeps it armed, and so do the bottom row and the corner.
        add("MoveToRightColumnAndBottomRowStaysArmed",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(on(tag, -1001, 10));
                p.Move(on(tag, 10, -1001));
                p.Move(on(tag, -1001, -1001));
                p.Release(Qt::LeftButton, on(tag, -1001, -1001));
            },
            {tag});
        // One pixel further than the case above: x is 30 on the narrow key and 70 on the wide one.
        add("MoveJustPastTheRightEdgeDisarms",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(on(tag, -1000, 10));
                p.Release(Qt::LeftButton, on(tag, -1000, 10));
            },
            {});
        // The strict near edge applies to moves only. A press at (0, 0) arms the key, and the
        // release there acts because no move came between to disarm it.
        add("PressOnTopLeftPixelWithoutMoveActs",
            [tag](P p, On on) { p.Click(Qt::LeftButton, on(tag, 0, 0)); }, {tag});
        add("LeaveTheWindowAndReleaseOutside",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(kOutsideWindow);
                p.Release(Qt::LeftButton, kOutsideWindow);
            },
            {});
        // Leaving the window is no different from leaving the key: the press is remembered, and
        // coming back arms it again.
        add("LeaveTheWindowAndComeBack",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Move(kOutsideWindow);
                p.Move(on(tag, 10, 10));
                p.Release(Qt::LeftButton, on(tag, 10, 10));
            },
            {tag});
        // Both clicks of a double click count here, so quick typing loses no digit. The chrome
        // icons act only once.
        add("DoubleClickActsTwice",
            [tag](P p, On on) { p.DoubleClick(Qt::LeftButton, on(tag, 10, 10)); }, {tag, tag});
        add("RightAndMiddleButtonsDoNothing",
            [tag](P p, On on) {
                for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
                    p.Press(b, on(tag, 10, 10));
                    p.Move(on(tag, 12, 12));
                    p.Release(b, on(tag, 12, 12));
                    p.DoubleClick(b, on(tag, 10, 10));
                }
            },
            {});
        // A right click in the middle of a left hold must neither act nor disarm, so the left
        // release still gives exactly one action.
        add("RightClickWhileHeldIsIgnored",
            [tag](P p, On on) {
                p.Press(Qt::LeftButton, on(tag, 10, 10));
                p.Click(Qt::RightButton, on(tag, 10, 10));
                p.Release(Qt::LeftButton, on(tag, 10, 10));
            },
            {tag});
        // The gesture stops before the release, so there is no action yet and the down picture is
        // still showing.
        add(
            "HeldKeyShowsItsDownPicture",
            [tag](P p, On on) { p.Press(Qt::LeftButton, on(tag, 10, 10)); }, {}, true);
    }
    return all;
}

// Each gesture name occurs once per key, and test names must be unique, hence the suffix, as in
// MoveToTopRowDisarms_Equals.
INSTANTIATE_TEST_SUITE_P(Rules, KeyGestures, ::testing::ValuesIn(Gestures()), [](const auto& info) {
    return std::string(info.param.name) + (info.param.tag == kEquals ? "_Equals" : "_One");
});

TEST_F(KeyPressTracking, EveryPressAndHeldMoveLoadsAPictureAnew) {
    PointerDriver pointer(*form);
    pointer.Press(Qt::LeftButton, OnKey(kOne, 10, 10));
    pointer.Move(OnKey(kOne, 11, 10));
    pointer.Move(OnKey(kOne, 12, 10));
    pointer.Move(kBackground);
    pointer.Release(Qt::LeftButton, kBackground);
    // The press and the two moves inside load the down picture three times, although it is already
    // showing. Leaving loads the up picture once, and the release over the background adds
    // nothing.
    EXPECT_EQ(pictures.loads, (std::vector<int>{Down(kOne), Down(kOne), Down(kOne), Up(kOne)}));
}

TEST_F(KeyPressTracking, AnotherKeyNeverReactsToAPressMadeElsewhere) {
    PointerDriver pointer(*form);
    pointer.Press(Qt::LeftButton, OnKey(kOne, 10, 10));
    pointer.Move(OnKey(kTwo, 10, 10));
    EXPECT_EQ(PictureNumber(Key(kOne)), Up(kOne)); // popped up when it left
    pointer.Release(Qt::LeftButton, OnKey(kTwo, 10, 10));
    EXPECT_TRUE(form->pressed.empty());
    // The list was emptied after start-up, so a sum of zero means the second key was never
    // redrawn, neither by the move nor by the release.
    EXPECT_EQ(pictures.LoadsOf(Down(kTwo)) + pictures.LoadsOf(Up(kTwo)), 0);
}

TEST_F(KeyPressTracking, MovesWithoutTheLeftButtonChangeNothing) {
    PointerDriver pointer(*form);
    pointer.Move(OnKey(kOne, 10, 10));
    pointer.Move(OnKey(kOne, 0, 0));
    EXPECT_TRUE(pictures.loads.empty());
}

// The window system taking the grab away: the held key is released at once
// at (-1, -1); the real release that follows must not act a second time.
TEST_F(KeyPressTracking, GrabTakenAwayActsOnceEvenWhenTheRealReleaseFollows) {
    PointerDriver pointer(*form);
    pointer.Press(Qt::LeftButton, OnKey(kOne, 10, 10));
    // The event is sent directly and handled before sendEvent returns, so the results can be
    // checked on the next lines.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(form.get(), &deactivate);
    // The forced release lies off the key, yet it acts: a release goes by the armed state, and no
    // move has disarmed the key.
    EXPECT_EQ(form->pressed, std::vector<int>{kOne});
    EXPECT_EQ(PictureNumber(Key(kOne)), Up(kOne));
    EXPECT_EQ(CaptureControl(), nullptr);

    pointer.Release(Qt::LeftButton, OnKey(kOne, 10, 10));
    EXPECT_EQ(form->pressed, std::vector<int>{kOne});
}

TEST_F(KeyPressTracking, GrabTakenAwayFromADisarmedKeyDoesNothing) {
    PointerDriver pointer(*form);
    pointer.Press(Qt::LeftButton, OnKey(kOne, 10, 10));
    // Column 0 disarms the key, so the forced release that follows finds nothing to act on. The
    // grab is cancelled directly here, without a window event.
    pointer.Move(OnKey(kOne, 0, 5));
    CancelCapture();
    pointer.Release(Qt::LeftButton, OnKey(kOne, 0, 5));
    EXPECT_TRUE(form->pressed.empty());
}

} // namespace
} // namespace scicalc::test
