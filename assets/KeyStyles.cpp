// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/KeyStyles.h"

#include <cmath>

namespace scicalc::art {

// Blends each channel separately, rounded to nearest: from 100 to 200 at 0.45 gives 145.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

} // namespace scicalc::art
