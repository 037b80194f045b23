// SPDX-License-Identifier: GPL-3.0-or-later
// The compositor goes while the program runs: whatever the program is
// doing (resting, a box or the About window open, a drag under way), it
// says so once, in one "scicalc: ..." line, and exits with status 1 within
// a bounded time. The line is read for its meaning: it names the Wayland
// compositor and the broken connection.

#include "tests/support/SkinPoints.h"
#include "wayland/ClientRun.h"
#include "wayland/TestCompositor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace scicalc::wayland {
namespace {

const QString kShots = SCICALC_SCREENSHOTS;
using testing::kAboutIconCentre;
using testing::KeyCentre;
using testing::kMainSize;
constexpr QSize kAboutSize(1000, 528);
const QPoint kBackground(100, 290); // bare background below the keys

// What the program is doing when the compositor goes; true once it is.
struct State {
    const char* name;
    std::function<bool(TestCompositor&, Toplevel* main)> enter;
};

// The first toplevel besides those given, mapped and drawn.
Toplevel* Another(TestCompositor& compositor, std::initializer_list<const Toplevel*> known) {
    for (const auto& window : compositor.Toplevels())
        if (window->Mapped && window->Frames > 0 &&
            std::ranges::find(known, window.get()) == known.end())
            return window.get();
    return nullptr;
}

const State kStates[] = {
    {"Resting", [](TestCompositor&, Toplevel*) { return true; }},
    {"AboutWindowOpen",
     [](TestCompositor& compositor, Toplevel* main) {
         compositor.Click(main, kAboutIconCentre);
         return WaitFor([&] {
             const Toplevel* about = compositor.MappedOfSize(kAboutSize);
             return about && about->Frames > 0;
         });
     }},
    {"ErrorBoxOpen",
     [](TestCompositor& compositor, Toplevel* main) {
         for (KeyTag key : {KeyTag::Digit1, KeyTag::Divide, KeyTag::Digit0, KeyTag::Equals})
             compositor.Click(main, KeyCentre(key));
         return WaitFor([&] { return Another(compositor, {main}) != nullptr; });
     }},
    {"DragUnderWay",
     [](TestCompositor& compositor, Toplevel* main) {
         compositor.PointerTo(main, kBackground);
         compositor.Press();
         if (!WaitFor([&] { return compositor.Moving(); }))
             return false;
         compositor.PointerTo(main, kBackground + QPoint(20, 20));
         return true;
     }},
};

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

std::string Lowered(const QString& text) {
    return text.toLower().toStdString();
}

class CompositorDeath : public ::testing::TestWithParam<State> {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "wayland_test_compositor_death";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        QDir().mkpath(kShots);
    }
    static void TearDownTestSuite() { app.reset(); }
    static inline std::unique_ptr<QGuiApplication> app;
};

TEST_P(CompositorDeath, IsSaidOnceInOneLine) {
    const State& state = GetParam();
    const QString log = kShots + "/compositor-death-" + state.name + ".log";
    std::unique_ptr<ClientRun> run = ClientRun::Start(QSize(1280, 1024), 1, log);
    if (!run) {
        if (ClientRun::NotInstalledHere())
            GTEST_SKIP() << ClientRun::WhyNot().toStdString();
        FAIL() << ClientRun::WhyNot().toStdString();
    }
    TestCompositor& compositor = run->Compositor();
    Toplevel* main = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            main = compositor.MappedOfSize(kMainSize);
            return main && main->Frames > 0;
        },
        30000))
        << "no main window appeared";
    ASSERT_TRUE(state.enter(compositor, main)) << "could not get to " << state.name;

    QElapsedTimer sinceEnd;
    sinceEnd.start();
    run->EndCompositor();
    // Generous for an emulated or loaded machine; the program itself takes
    // a few milliseconds.
    const std::optional<int> status = run->WaitForExit(20000);
    std::printf("%s: status %d after %lld ms\n", state.name, status.value_or(-1),
                static_cast<long long>(sinceEnd.elapsed()));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString output = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(status) << "still running; it said: " << output.toStdString();
    EXPECT_EQ(*status, 1) << output.toStdString();
    EXPECT_EQ(output.count(QLatin1Char('\n')), 1) << output.toStdString();
    EXPECT_TRUE(output.startsWith("scicalc: ")) << output.toStdString();
    EXPECT_NE(Lowered(output).find("wayland"), std::string::npos) << output.toStdString();
    EXPECT_NE(Lowered(output).find("compositor"), std::string::npos) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(States, CompositorDeath, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace scicalc::wayland
