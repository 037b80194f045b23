// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every colour of the skin, by what it colours: the window's inks, the
// panel of the background picture, the application icon's own few, the six
// key styles and the transparent colour of the key pictures and icons. The
// window, the drawing program and the tests all read them here, so a colour
// is changed in this file alone. Plain C++, no toolkit: the benchmarks'
// helpers read it too.

#include <cstdint>
#include <optional>

namespace scicalc {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// As an opaque 0xAARRGGBB word, the form of Qt's QRgb and QImage::pixel().
constexpr std::uint32_t OpaqueArgb(Rgb c) {
    return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
}

namespace palette {

// The pictures' transparent colour: the window leaves it out where a key
// picture or a chrome icon has it. No drawn pixel of those pictures may
// take it; the display's ink is pure green too, by choice and not because
// of it.
inline constexpr Rgb kTransparent{0, 255, 0};

// The window's texts.
inline constexpr Rgb kDisplayInk{0, 255, 0};   // the number on the display
inline constexpr Rgb kIndicatorInk{255, 0, 0}; // "Inverse", "M", "D"
inline constexpr Rgb kOkAtRest{0, 0, 0};       // the About window's "&Ok"
inline constexpr Rgb kOkUnderPointer{255, 255, 0};

// The panel, lit from the upper left. Its outline is a dark rim the size of
// the window; inside it a bevel two pixels wide, light at the top left and
// dark at the bottom right, and the body, a little lighter at the top.
inline constexpr Rgb kPanelRim{10, 22, 58};
inline constexpr Rgb kPanelBevelLight{132, 170, 232};
inline constexpr Rgb kPanelBevelMiddle{52, 92, 168};
inline constexpr Rgb kPanelBevelDark{16, 36, 92};
inline constexpr Rgb kPanelBodyTop{58, 102, 180};
inline constexpr Rgb kPanelBodyMiddle{40, 80, 160};
inline constexpr Rgb kPanelBodyBottom{26, 56, 128};
// The display and the keypad lie in recesses of the body: shadow along the
// upper left edge, light along the lower right.
inline constexpr Rgb kRecessLight{120, 160, 226};
inline constexpr Rgb kRecessShadow{14, 30, 76};
inline constexpr Rgb kDisplayBezel{20, 34, 70}; // the frame around the glass
inline constexpr Rgb kDisplayGlass{0, 0, 0};    // what the display's ink stands on
inline constexpr Rgb kKeypadPlateTop{34, 68, 142};
inline constexpr Rgb kKeypadPlateBottom{24, 50, 112};
// The raised "Scientific Calculator" and the speaker grille beside it.
inline constexpr Rgb kNamePlateLettering{222, 232, 250};
inline constexpr Rgb kNamePlateShadow{12, 26, 66}; // under the lettering, and the grille's slots
inline constexpr Rgb kGrilleLight{70, 110, 186};

// The application icon's display frame: neutral, so that the small sizes
// still show a display on any panel colour.
inline constexpr Rgb kIconDisplayFrame{40, 40, 48};

// A key style: the colours of one group of keys.
struct KeyStyle {
    Rgb face;
    Rgb brightLine;          // up: along the top and left bevel
    std::optional<Rgb> spot; // up: where the two bright lines meet
    Rgb outerEdge;           // up: the deep edge along bottom and right
    Rgb labelUp;
    Rgb labelDown;
};

inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

inline constexpr KeyStyle kBrightBlueKeys{{0, 128, 192}, {39, 180, 251}, Rgb{153, 255, 255},
                                          {0, 59, 89},   kYellow,        kWhite};
inline constexpr KeyStyle kNavyKeys{{0, 0, 160}, {12, 12, 186}, Rgb{50, 50, 240},
                                    {0, 0, 74},  kYellow,       kCyan};
// The equals key's label is two black bars, each underlined by a light line
// in the bright-line colour; the light lines keep their colour when pressed.
inline constexpr Rgb kEqualsUnderline{176, 176, 224};
inline constexpr KeyStyle kLavenderKeys{{128, 128, 192}, kEqualsUnderline, kWhite,
                                        {50, 50, 99},    kBlack,           {255, 0, 128}};
inline constexpr KeyStyle kOrangeKeys{{255, 128, 64}, {255, 164, 117}, std::nullopt,
                                      {147, 50, 1},   kYellow,         {244, 244, 244}};
inline constexpr KeyStyle kSilverKeys{{192, 192, 192}, {228, 228, 228}, kWhite,
                                      {90, 90, 90},    kBlack,          kWhite};
inline constexpr KeyStyle kSteelBlueKeys{{128, 160, 192}, {164, 187, 210}, std::nullopt,
                                         {50, 75, 99},    kBlack,          kCyan};

} // namespace palette
} // namespace scicalc
