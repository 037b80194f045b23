// SPDX-License-Identifier: GPL-3.0-or-later
// What the program tells the window manager about its windows, read from
// the X server as a window manager or a task bar reads it: the main window,
// the About window and the error box carry the program's own icon at every
// size it is drawn in (_NET_WM_ICON, pixel for pixel the drawing), and the
// About window belongs to the main window (WM_TRANSIENT_FOR) with no task
// bar entry of its own (_NET_WM_STATE_SKIP_TASKBAR), still a modal dialog
// captioned as before. No window manager runs on the server; where one
// would drop a withdrawn window's state, the test does it in its place.

#include "assets/AppIcon.h"
#include "engine/StringTable.h"
#include "tests/support/KeyNotation.h"
#include "tests/support/SkinPoints.h"
#include "x11/XSession.h"

#include <QGuiApplication>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// After Qt: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace scicalc::x11 {
namespace {

using testing::kMainSize;
const QSize kAboutSize(1000, 528);
using testing::kAboutIconCentre;
const QPoint kOkClick(337, 258); // "&Ok" in the About window

// A property's items as Xlib hands format-32 data: one long each.
std::vector<unsigned long> Property(Display* x, WindowId window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1 << 22, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return items;
}

bool HasAtom(Display* x, WindowId window, const char* property, const char* atom) {
    const std::vector<unsigned long> atoms = Property(x, window, property, XA_ATOM);
    return std::count(atoms.begin(), atoms.end(), XInternAtom(x, atom, False)) > 0;
}

// _NET_WM_ICON: width, height, then width x height ARGB pixels, for each
// size in turn.
std::map<int, QImage> IconPictures(Display* x, WindowId window) {
    const std::vector<unsigned long> items = Property(x, window, "_NET_WM_ICON", XA_CARDINAL);
    std::map<int, QImage> pictures;
    for (size_t at = 0; at + 2 <= items.size();) {
        const int width = int(items[at]), height = int(items[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + size_t(width) * size_t(height) > items.size())
            break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x0 = 0; x0 < width; ++x0)
                picture.setPixel(x0, y, QRgb(items[at++] & 0xffffffffu));
        pictures[width] = picture;
    }
    return pictures;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0; // a window may go while the test reads it
}

class WindowIdentity : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        XSetErrorHandler(IgnoreXErrors);
        server = XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        // The icon's drawing, made here for comparison; this process needs
        // no window.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "x11_test_window_identity";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        std::filesystem::create_directories(SCICALC_SCREENSHOTS);
        program = std::make_unique<ChildProcess>(
            SCICALC_PROGRAM,
            std::vector<std::string>{"DISPLAY=" + server->DisplayName(), "QT_QPA_PLATFORM=xcb"},
            std::string(SCICALC_SCREENSHOTS) + "/scicalc-window-identity.log");
    }

    static void TearDownTestSuite() {
        program.reset();
        app.reset();
        server.reset();
    }

    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(WaitFor([] { return bool(WindowSized(kMainSize)); }))
            << "no main window appeared";
        main = WindowSized(kMainSize)->id;
    }

    static Display* X() { return server->Connection(); }

    static std::optional<TopWindow> WindowSized(QSize size) {
        for (const TopWindow& window : WindowsOf(X(), program->Pid()))
            if (window.geometry.size() == size)
                return window;
        return std::nullopt;
    }

    static WindowId TransientFor(WindowId window) {
        Window owner = 0;
        return XGetTransientForHint(X(), window, &owner) ? owner : 0;
    }

    // The icon of window, checked against the drawing at every size.
    static void ExpectTheDrawnIcon(WindowId window) {
        std::map<int, QImage> pictures;
        // The main window has it just after its first frame; the windows
        // made later, from the start.
        EXPECT_TRUE(WaitFor([&] { return !(pictures = IconPictures(X(), window)).empty(); }))
            << "no _NET_WM_ICON";
        std::vector<int> sizes;
        for (const auto& [size, picture] : pictures)
            sizes.push_back(size);
        EXPECT_EQ(sizes,
                  std::vector<int>(std::begin(art::kAppIconSizes), std::end(art::kAppIconSizes)));
        for (const auto& [size, picture] : pictures)
            EXPECT_EQ(picture, art::DrawAppIcon(size)) << "the " << size << " px picture";
    }

    void ClickKeys(std::string_view keys) {
        const QPoint origin = WindowSized(kMainSize)->geometry.topLeft();
        for (int tag : testing::KeyTags(keys)) {
            pointer.Click(origin + testing::KeyCentre(tag));
        }
    }

    std::optional<TopWindow> OpenAbout() {
        pointer.Click(WindowSized(kMainSize)->geometry.topLeft() + kAboutIconCentre);
        std::optional<TopWindow> about;
        WaitFor([&] { return bool(about = WindowSized(kAboutSize)); });
        return about;
    }

    void CloseAbout(const TopWindow& about) {
        pointer.Click(about.geometry.topLeft() + kOkClick);
        EXPECT_TRUE(WaitFor([] { return !WindowSized(kAboutSize); })) << "still open";
    }

    static inline std::unique_ptr<XServer> server;
    static inline std::unique_ptr<QGuiApplication> app;
    static inline std::unique_ptr<ChildProcess> program;
    WindowId main = 0;
    Pointer pointer{server ? server->Connection() : nullptr};
};

TEST_F(WindowIdentity, A_MainWindowHasTheDrawnIconAndItsTaskBarEntry) {
    ExpectTheDrawnIcon(main);
    EXPECT_FALSE(HasAtom(X(), main, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(WindowIdentity, B_AboutWindowBelongsToTheMainWindowWithNoEntryOfItsOwn) {
    std::optional<TopWindow> about = OpenAbout();
    ASSERT_TRUE(about) << "no About window";
    EXPECT_EQ(about->title, QString::fromUtf8(texts::kAboutWindowCaption));
    EXPECT_EQ(TransientFor(about->id), main);
    EXPECT_TRUE(HasAtom(X(), about->id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(HasAtom(X(), about->id, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
    EXPECT_TRUE(HasAtom(X(), about->id, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
    ExpectTheDrawnIcon(about->id);
    CloseAbout(*about);

    // A window manager drops the state of a window withdrawn; the next
    // showing must bring the skip-taskbar state back.
    XDeleteProperty(X(), about->id, XInternAtom(X(), "_NET_WM_STATE", False));
    XSync(X(), False);
    std::optional<TopWindow> again = OpenAbout();
    ASSERT_TRUE(again) << "no About window the second time";
    EXPECT_EQ(again->id, about->id);
    EXPECT_TRUE(HasAtom(X(), again->id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(HasAtom(X(), again->id, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
    CloseAbout(*again);
}

TEST_F(WindowIdentity, C_ErrorBoxHasTheDrawnIconAndBelongsToTheMainWindow) {
    ClickKeys("1 / 0 =");
    std::optional<TopWindow> box;
    ASSERT_TRUE(WaitFor([&] {
        for (const TopWindow& window : WindowsOf(X(), program->Pid()))
            if (window.id != main)
                box = window;
        return bool(box);
    })) << "no error box";
    EXPECT_EQ(TransientFor(box->id), main);
    ExpectTheDrawnIcon(box->id);
}

} // namespace
} // namespace scicalc::x11
