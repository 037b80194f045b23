// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the places the desktop benchmarks click and watch, from the key
// table and the window's places, as "left,top,width,height" one per
// argument: a key by its component name (Img1, CImg, ...), "display", or
// "baseline-last", the bare Qt window's last label; and "display-ink", the
// colour of the display's text, as "red,green,blue".
// The shell scripts ask here rather than keep a copy of the layout.

#include "assets/KeyTable.h"
#include "assets/Palette.h"
#include "assets/WindowPlaces.h"
#include "bench/desktop/BaselineLabels.h"

#include <cstdio>
#include <string_view>

namespace {

bool PlaceNamed(std::string_view name, scicalc::Place& place) {
    if (name == "display") {
        place = scicalc::kDisplayPlace;
        return true;
    }
    if (name == "baseline-last") {
        place = scicalc::baseline::kLastLabelPlace;
        return true;
    }
    for (const scicalc::KeySkin& key : scicalc::kKeys) {
        if (key.Name == name) {
            place = scicalc::PlaceOf(key);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "display-ink") {
            const scicalc::Rgb ink = scicalc::palette::kDisplayInk;
            std::printf("%d,%d,%d\n", ink.r, ink.g, ink.b);
            continue;
        }
        scicalc::Place place;
        if (!PlaceNamed(argv[i], place)) {
            std::fprintf(stderr, "window_places: no key or place named \"%s\"\n", argv[i]);
            return 2;
        }
        std::printf("%d,%d,%d,%d\n", place.Left, place.Top, place.Width, place.Height);
    }
    return 0;
}
