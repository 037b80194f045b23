#pragma once
// The 38 keys of the main window in component order: row by row from the
// top, left to right. A key's action follows its Tag alone; the operator
// keys' names do not follow their faces (ImgPlus multiplies, ImgMin divides,
// ImgMult adds, ImgDiv subtracts).

#include <array>

namespace scicalc {

struct KeyPlace {
    const char* Name;
    int Tag;
    int Left;
    int Top;
    int Width;
};

inline constexpr int KeyHeight = 20;

inline constexpr std::array<KeyPlace, 38> KeyLayout = {{
    {"XyImg", 18, 15, 70, 30},      {"ExpImg", 19, 55, 70, 30},     {"SinImg", 20, 95, 70, 30},
    {"CosImg", 21, 135, 70, 30},    {"TanImg", 22, 175, 70, 30},    {"XinvImg", 23, 15, 95, 30},
    {"RootImg", 24, 55, 95, 30},    {"X2Img", 25, 95, 95, 30},      {"LogImg", 26, 135, 95, 30},
    {"LnImg", 27, 175, 95, 30},     {"PmImg", 28, 15, 120, 30},     {"RanImg", 34, 55, 120, 30},
    {"McImg", 29, 95, 120, 30},     {"MrImg", 30, 135, 120, 30},    {"MpImg", 31, 175, 120, 30},
    {"InvImg", 17, 15, 145, 30},    {"FactImg", 35, 95, 145, 30},   {"IntImg", 36, 135, 145, 30},
    {"RoundImg", 37, 175, 145, 30}, {"img7", 7, 15, 170, 30},       {"img8", 8, 55, 170, 30},
    {"img9", 9, 95, 170, 30},       {"CImg", 32, 135, 170, 30},     {"AcImg", 33, 175, 170, 30},
    {"img4", 4, 15, 195, 30},       {"img5", 5, 55, 195, 30},       {"img6", 6, 95, 195, 30},
    {"ImgPlus", 12, 135, 195, 30},  {"ImgMin", 13, 175, 195, 30},   {"Img1", 1, 15, 220, 30},
    {"IMg2", 2, 55, 220, 30},       {"img3", 3, 95, 220, 30},       {"ImgMult", 10, 135, 220, 30},
    {"ImgDiv", 11, 175, 220, 30},   {"Img0", 0, 15, 245, 30},       {"PointImg", 15, 55, 245, 30},
    {"PiImg", 16, 95, 245, 30},     {"ImgEqual", 14, 135, 245, 70},
}};

} // namespace scicalc
