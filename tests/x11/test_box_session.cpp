// SPDX-License-Identifier: GPL-3.0-or-later
// A long session of boxes: the error box, the engine's three refusals and
// the About window, each shown, drawn and closed again and again through
// the keys and the About icon, as a calculator left open for weeks sees
// them. What a box costs must be given back: resident memory after the
// whole run is within 1 MB of what it was after the first 100 showings.
// And a box shown again must look exactly as one made afresh.
//
// In this process, on an X server of its own: what a box keeps comes from
// the platform (the theme's icons for it and its button, a native window
// made anew at each showing), which the offscreen platform has none of, and
// only once the box is drawn.
//
// The suite runs a short session; CI (CI=true) the full one of 10 000
// showings of each, where the machine runs the program natively and
// without sanitizers (under an emulator it would take an hour).
// SCICALC_BOX_SESSION_COUNT sets another length. The memory after 100,
// 1 000, 10 000 and the last showing goes to the output and to the test's
// record.

#include "ui/AboutWindow.h"
#include "ui/FaultGuard.h"
#include "ui/UiTestSupport.h"
#include "x11/XSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Freed memory is held back from reuse under AddressSanitizer, which would
// make any churn of allocations look like growth.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
#endif

namespace scicalc::test {
namespace {

constexpr int kWarmUp = 100;
constexpr long kAllowedGrowth = 1024 * 1024;

// A cross build runs this test under qemu's user-mode emulation.
const bool kEmulated =
    std::string(SCICALC_PROGRAM_EMULATOR).find_first_not_of(' ') != std::string::npos;

int SessionLength() {
    if (const int count = qEnvironmentVariableIntValue("SCICALC_BOX_SESSION_COUNT"); count > 0)
        return std::max(count, kWarmUp + 1);
#if defined(__SANITIZE_ADDRESS__)
    const bool sanitized = true;
#else
    const bool sanitized = false;
#endif
    return qgetenv("CI") == "true" && !kEmulated && !sanitized ? 10000 : 1000;
}

// The process's resident memory. Under the emulator that would be the
// emulator's, with its own caches of translated code; there the memory the
// allocator has handed out and not had back stands in for it.
long MemoryInUse() {
    if (kEmulated) {
        const struct mallinfo2 heap = mallinfo2();
        return long(heap.uordblks + heap.hblkhd);
    }
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Once the box or the About window is on the screen and drawn, closes it
// as the user's click on OK or "&Ok" does. One watcher for the whole
// session, so that the test itself leaves nothing behind.
class Closer {
public:
    explicit Closer(MainWindow& window) : window_(window) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { CloseIfShown(); });
        poll_.setInterval(1);
    }
    void CloseWhenShown() { poll_.start(); }
    int Closed() const { return closed_; }
    // The last box closed, as it looked.
    const QImage& LastLook() const { return lastLook_; }

private:
    void CloseIfShown() {
        QWidget* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown && window_.About && window_.About->isVisible())
            shown = window_.About;
        if (!shown || !shown->windowHandle() || !shown->windowHandle()->isExposed())
            return;
        poll_.stop();
        ++closed_;
        shown->repaint();
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            lastLook_ = box->grab().toImage();
            box->button(QMessageBox::Ok)->click();
        } else
            window_.About->OnOkClick(window_.About->OkLabel);
    }

    MainWindow& window_;
    QTimer poll_;
    int closed_ = 0;
    QImage lastLook_;
};

struct Showing {
    const char* name;
    std::vector<KeyTag> keys; // pressed in turn, the last one opening the box;
                              // none: the About icon
};

using enum KeyTag;
const Showing kShowings[] = {
    {"ErrorBox", {AllClear, Digit1, Divide, Digit0, Equals}},
    {"SquareRootRefusal", {AllClear, Digit2, SignChange, SquareRoot}},
    {"RealFactorialRefusal", {AllClear, Digit1, DecimalSeparator, Digit5, Factorial}},
    {"LargeFactorialRefusal", {AllClear, Digit9, Digit9, Digit9, Factorial}},
    {"AboutWindow", {}},
};

void PrintTo(const Showing& showing, std::ostream* out) {
    *out << showing.name;
}

class BoxSession : public ::testing::TestWithParam<Showing> {
protected:
    // Once for both suites below: the application keeps its connection to
    // the first server for good.
    static void SetUpTestSuite() {
        if (server)
            return;
        server = x11::XServer::Start(QSize(1280, 1024));
        if (!server)
            return;
        qputenv("DISPLAY", server->DisplayName().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        EnsureApplication();
    }
    void SetUp() override {
        if (!server)
            GTEST_SKIP() << "Xvfb is not installed";
    }
    static inline std::unique_ptr<x11::XServer> server;
};

TEST_P(BoxSession, CostsNothingForGood) {
    const Showing& showing = GetParam();
    MainWindow window;
    window.About = new AboutWindow(&window);
    ShowAndWait(window);
    Closer closer(window);
    const auto showOnce = [&] {
        if (showing.keys.empty()) {
            closer.CloseWhenShown();
            window.OnAboutIconClick(window.AboutIcon);
            return;
        }
        for (std::size_t i = 0; i < showing.keys.size(); ++i) {
            if (i + 1 == showing.keys.size())
                closer.CloseWhenShown();
            // A key's fault is caught and shown as the application's
            // catcher does.
            RunGuarded([&] { window.OnKeyAction(window.KeyOfTag(TagNumber(showing.keys[i]))); });
        }
    };

    const int length = SessionLength();
    long afterWarmUp = 0;
    for (int count = 1; count <= length; ++count) {
        showOnce();
        if (count == kWarmUp)
            afterWarmUp = MemoryInUse();
        if (count == kWarmUp || count == 1000 || count == 10000 || count == length) {
            const long used = MemoryInUse();
            std::printf("%s: %d showings, %ld kB %s\n", showing.name, count, used / 1024,
                        kEmulated ? "allocated" : "resident");
            RecordProperty(std::string("memory_kB_after_") + std::to_string(count),
                           std::to_string(used / 1024));
        }
    }
    ASSERT_EQ(closer.Closed(), length) << "not every showing opened its box";
    const long growth = MemoryInUse() - afterWarmUp;
    EXPECT_LE(growth, kAllowedGrowth) << "grew by " << growth / 1024 << " kB after " << kWarmUp
                                      << " showings, over " << length - kWarmUp << " more";
}

// A box shown again, after one with a longer text and another caption,
// looks exactly as one made afresh for its text.
TEST_F(BoxSession, ABoxShownAgainLooksAsAFreshOne) {
    MainWindow window;
    ShowAndWait(window);
    Closer closer(window);
    const QString longText = "Opération en virgule flottante incorrecte, " + QString(60, 'x') + ".";
    const QString shortText = "Large value!";
    closer.CloseWhenShown();
    ShowMessageBox(&window, longText, "A caption longer than the other one", MessageIcon::Error);
    closer.CloseWhenShown();
    ShowMessageBox(&window, shortText, "Calc", MessageIcon::Error);
    ASSERT_EQ(closer.Closed(), 2);

    std::unique_ptr<QMessageBox> fresh =
        CreateMessageBox(&window, shortText, "Calc", MessageIcon::Error);
    fresh->setWindowModality(Qt::NonModal);
    fresh->show();
    ASSERT_TRUE(x11::WaitFor([&] {
        QCoreApplication::processEvents();
        return fresh->windowHandle() && fresh->windowHandle()->isExposed();
    }));
    const QImage expected = fresh->grab().toImage();
    EXPECT_EQ(closer.LastLook().size(), expected.size());
    EXPECT_TRUE(closer.LastLook() == expected) << "the box shown again looks different";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxSession, ::testing::ValuesIn(kShowings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace scicalc::test
