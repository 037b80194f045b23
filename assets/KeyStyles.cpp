// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/KeyStyles.h"

#include <cmath>

namespace scicalc::art {

Rgb Mix(Rgb a, Rgb b, double t) {
    auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

namespace {
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
} // namespace

const KeyStyle& BrightBlueStyle() {
    static const KeyStyle style{"bright blue", {0, 128, 192}, {39, 180, 251}, Rgb{153, 255, 255},
                                {0, 59, 89},   kYellow,       kWhite};
    return style;
}

const KeyStyle& NavyStyle() {
    static const KeyStyle style{"navy",     {0, 0, 160}, {12, 12, 186}, Rgb{50, 50, 240},
                                {0, 0, 74}, kYellow,     kCyan};
    return style;
}

const KeyStyle& LavenderStyle() {
    static const KeyStyle style{"lavender",   {128, 128, 192}, kEqualsUnderline, kWhite,
                                {50, 50, 99}, kBlack,          {255, 0, 128}};
    return style;
}

const KeyStyle& OrangeStyle() {
    static const KeyStyle style{"orange",     {255, 128, 64}, {255, 164, 117}, std::nullopt,
                                {147, 50, 1}, kYellow,        {244, 244, 244}};
    return style;
}

const KeyStyle& SilverStyle() {
    static const KeyStyle style{"silver",     {192, 192, 192}, {228, 228, 228}, kWhite,
                                {90, 90, 90}, kBlack,          kWhite};
    return style;
}

const KeyStyle& SteelBlueStyle() {
    static const KeyStyle style{
        "steel blue", {128, 160, 192}, {164, 187, 210}, std::nullopt, {50, 75, 99}, kBlack, kCyan};
    return style;
}

const KeyStyle& StyleOf(KeyColours colours) {
    switch (colours) {
    case KeyColours::BrightBlue:
        return BrightBlueStyle();
    case KeyColours::Navy:
        return NavyStyle();
    case KeyColours::Lavender:
        return LavenderStyle();
    case KeyColours::Orange:
        return OrangeStyle();
    case KeyColours::Silver:
        return SilverStyle();
    case KeyColours::SteelBlue:
        return SteelBlueStyle();
    }
    return SilverStyle();
}

const KeyStyle& StyleOfKey(int tag) {
    return StyleOf(SkinOfTag(tag).Colours);
}

} // namespace scicalc::art
