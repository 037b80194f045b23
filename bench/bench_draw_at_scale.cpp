// SPDX-License-Identifier: GPL-3.0-or-later
// What a window pays when it first shows at a fractional device pixel
// ratio, or when its ratio changes: every picture drawn anew for its device
// pixels. BM_MainWindowAtScale draws the main window's parts (the
// background, the 38 keys' up pictures and the three chrome icons), as its
// first paint at that ratio does; BM_KeyPressAtScale one key's down
// picture, as each press and each move with the button held does;
// BM_AboutAtScale the About picture. The argument is the ratio in
// hundredths.

#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/WindowPlaces.h"
#include "ui/PictureStore.h"

#include <benchmark/benchmark.h>

namespace {

using namespace scicalc;

double Ratio(const benchmark::State& state) {
    return state.range(0) / 100.0;
}

void BM_MainWindowAtScale(benchmark::State& state) {
    const QImage background = LoadBackgroundPicture();
    std::vector<QImage> ups;
    for (const KeySkin& key : kKeys)
        ups.push_back(
            LoadKeyPicture(KeyPictureNumber(TagNumber(key.Tag), KeyPictureState::AtRest)));
    const QImage icons[] = {LoadChromeIcon(ChromeIcon::Close), LoadChromeIcon(ChromeIcon::Minimize),
                            LoadChromeIcon(ChromeIcon::About)};
    const int iconLefts[] = {kCloseIcon.Left, kMinimizeIcon.Left, kAboutIcon.Left};
    // Each round a ratio the previous round did not draw, so the background
    // the icons are drawn on is drawn anew too, as after a change of ratio.
    double nudge = 0;
    for (auto _ : state) {
        nudge = nudge == 0 ? 1e-7 : 0;
        const double ratio = Ratio(state) + nudge;
        benchmark::DoNotOptimize(DrawForDevicePixels(background, {0, 0}, ratio));
        for (std::size_t i = 0; i < ups.size(); ++i)
            benchmark::DoNotOptimize(
                DrawForDevicePixels(ups[i], QPoint(kKeys[i].Left, kKeys[i].Top), ratio));
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(
                DrawForDevicePixels(icons[i], QPoint(iconLefts[i], kIconTop), ratio));
    }
}
BENCHMARK(BM_MainWindowAtScale)
    ->Arg(125)
    ->Arg(150)
    ->Arg(175)
    ->Arg(275)
    ->Unit(benchmark::kMillisecond);

void BM_KeyPressAtScale(benchmark::State& state) {
    const KeySkin& key = kKeys.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawForDevicePixels(
            LoadKeyPicture(KeyPictureNumber(TagNumber(key.Tag), KeyPictureState::Held)),
            QPoint(key.Left, key.Top), Ratio(state)));
}
BENCHMARK(BM_KeyPressAtScale)->Arg(125)->Arg(150)->Arg(175)->Unit(benchmark::kMicrosecond);

void BM_AboutAtScale(benchmark::State& state) {
    const QImage about = LoadAboutPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawForDevicePixels(about, {0, 0}, Ratio(state)));
}
BENCHMARK(BM_AboutAtScale)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
