// SPDX-License-Identifier: GPL-3.0-or-later
// One key handler as the program runs it: the picture loaded anew from the
// store and the key drawn again, in the real main window on Qt's offscreen
// platform. Each iteration is one handler call followed by the synchronous
// repaint of the key, which is what the next frame of the window costs.

#include "tests/support/KeyNotation.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using scicalc::MainWindow;
using scicalc::MouseButton;
using scicalc::PictureComponent;
using scicalc::ShiftState;

MainWindow* form = nullptr;

PictureComponent* Key() {
    static const int five = scicalc::testing::KeyTags("5").front(); // a digit key, 30 x 20
    return form->KeyOfTag(five);
}

ShiftState LeftHeld() {
    ShiftState held;
    held.Left = true;
    return held;
}

void BM_PressHandler(benchmark::State& state) {
    PictureComponent* key = Key();
    for (auto _ : state) {
        form->OnKeyPress(key, MouseButton::Left, {}, 10, 10);
        key->repaint();
    }
}
BENCHMARK(BM_PressHandler);

// A move that stays on the key: the down picture is loaded again although
// it is the one already shown.
void BM_MoveHandlerOnKey(benchmark::State& state) {
    PictureComponent* key = Key();
    for (auto _ : state) {
        form->OnKeyMove(key, LeftHeld(), 10, 10);
        key->repaint();
    }
}
BENCHMARK(BM_MoveHandlerOnKey);

// Moves in and out by turns, so that every frame shows a different picture.
void BM_MoveHandlerInAndOut(benchmark::State& state) {
    PictureComponent* key = Key();
    bool over = false;
    for (auto _ : state) {
        over = !over;
        form->OnKeyMove(key, LeftHeld(), over ? 10 : -5, 10);
        key->repaint();
    }
}
BENCHMARK(BM_MoveHandlerInAndOut);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    QApplication::processEvents();
    form = &window;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
