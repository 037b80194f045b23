// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the keypad, kKeyCount of them, each in one row: the component
// that carries it, its Tag, its place in the main window, what its face
// shows and in which colours, the name a screen reader speaks, and how the
// tests write it. The
// main window's layout, the drawing program, accessibility and the tests all
// read this table; the checks at the end keep it whole.
//
// The rows are in component order: row by row from the top, left to right.
// A key's action follows its Tag alone; the operator keys' names do not
// follow their faces (ImgPlus multiplies, ImgMin divides, ImgMult adds,
// ImgDiv subtracts).

#include "assets/WindowPlaces.h"
#include "engine/KeyTag.h"

#include <array>
#include <string_view>

namespace scicalc {

// The six colour schemes of the key pictures.
enum class KeyColours { BrightBlue, Navy, Lavender, Orange, Silver, SteelBlue };

// The drawn faces, as opposed to lettering.
enum class Drawing {
    None,
    PlusSign,
    MinusSign,
    TimesSign,
    DivisionSign,
    EqualsSign,
    DecimalPoint,
    PiSign,
    RootSign,
    CircularArrow,
};

enum class FaceKind {
    Lettering,   // the text in bold pixel lettering
    RaisedPower, // x with the text raised beside it
    Drawn,       // a drawing of its own
};

struct KeyFace {
    FaceKind Kind;
    std::string_view Text;
    Drawing Picture = Drawing::None;
};

constexpr KeyFace Lettering(std::string_view text) {
    return {FaceKind::Lettering, text};
}
constexpr KeyFace RaisedPower(std::string_view power) {
    return {FaceKind::RaisedPower, power};
}
constexpr KeyFace Drawn(Drawing picture) {
    return {FaceKind::Drawn, {}, picture};
}

struct KeySkin {
    std::string_view Name; // the component's name, kept as its object name
    KeyTag Tag;
    int Left, Top, Width; // in the main window; every key is kKeyHeight high
    KeyFace Face;
    KeyColours Colours;
    std::string_view Spoken; // what the key does, for a screen reader
    std::string_view Word;   // the key in the tests' notation (KeyNotation.h)
    char Letter;             // one byte for the key, for the fuzzer
    // What the key does in inverse mode, for a screen reader; empty for the
    // keys without an inverse.
    std::string_view InverseDescription = {};
};

inline constexpr int kKeyHeight = 20;
inline constexpr int kKeyWidth = 30;
inline constexpr int kEqualsWidth = 70; // the equals key spans two columns

constexpr Place PlaceOf(const KeySkin& key) {
    return {key.Left, key.Top, key.Width, kKeyHeight};
}

namespace key_table_detail {
using enum KeyTag;
using enum KeyColours;
using enum Drawing;
constexpr int W = kKeyWidth;

inline constexpr std::array<KeySkin, kKeyCount> kRows{{
    {"XyImg", Power, 15, 70, W, RaisedPower("y"), Silver, "power", "x^y", '^'},
    {"ExpImg", ExponentMark, 55, 70, W, Lettering("Exp"), Silver, "exponent", "Exp", 'E'},
    {"SinImg", Sine, 95, 70, W, Lettering("Sin"), Silver, "sine", "sin", 's',
     "arc sine in inverse mode"},
    {"CosImg", Cosine, 135, 70, W, Lettering("Cos"), Silver, "cosine", "cos", 'o',
     "arc cosine in inverse mode"},
    {"TanImg", Tangent, 175, 70, W, Lettering("Tan"), Silver, "tangent", "tan", 't',
     "arc tangent in inverse mode"},

    {"XinvImg", Reciprocal, 15, 95, W, Lettering("1/x"), Silver, "reciprocal", "1/x", 'r'},
    {"RootImg", SquareRoot, 55, 95, W, Drawn(RootSign), Silver, "square root", "sqrt", 'v'},
    {"X2Img", Square, 95, 95, W, RaisedPower("2"), Silver, "square", "x2", 'q'},
    {"LogImg", CommonLog, 135, 95, W, Lettering("Log"), Silver, "common logarithm", "log", 'l',
     "ten to the x in inverse mode"},
    {"LnImg", NaturalLog, 175, 95, W, Lettering("Ln"), Silver, "natural logarithm", "ln", 'n',
     "e to the x in inverse mode"},

    {"PmImg", SignChange, 15, 120, W, Lettering("+/-"), Silver, "change sign", "+/-", '~'},
    {"RanImg", Random, 55, 120, W, Lettering("Rnd#"), Silver, "random number", "Rnd", '?'},
    {"McImg", MemoryClear, 95, 120, W, Lettering("MC"), Silver, "memory clear", "MC", 'z'},
    {"MrImg", MemoryRecall, 135, 120, W, Lettering("MR"), Silver, "memory recall", "MR", 'R'},
    {"MpImg", MemoryAdd, 175, 120, W, Lettering("M+"), Silver, "memory add", "M+", 'M'},

    {"InvImg", Inverse, 15, 145, W, Lettering("inv"), Orange, "inverse", "inv", 'i'},
    {"FactImg", Factorial, 95, 145, W, Lettering("n!"), Silver, "factorial", "n!", '!'},
    {"IntImg", IntegerPart, 135, 145, W, Lettering("int"), Silver, "integer part", "int", 'I'},
    {"RoundImg", Round, 175, 145, W, Drawn(CircularArrow), Silver, "round", "round", 'O'},

    {"img7", Digit7, 15, 170, W, Lettering("7"), BrightBlue, "7", "7", '7'},
    {"img8", Digit8, 55, 170, W, Lettering("8"), BrightBlue, "8", "8", '8'},
    {"img9", Digit9, 95, 170, W, Lettering("9"), BrightBlue, "9", "9", '9'},
    {"CImg", ClearEntry, 135, 170, W, Lettering("C"), SteelBlue, "clear entry", "C", 'C'},
    {"AcImg", AllClear, 175, 170, W, Lettering("AC"), SteelBlue, "all clear", "AC", 'A'},

    {"img4", Digit4, 15, 195, W, Lettering("4"), BrightBlue, "4", "4", '4'},
    {"img5", Digit5, 55, 195, W, Lettering("5"), BrightBlue, "5", "5", '5'},
    {"img6", Digit6, 95, 195, W, Lettering("6"), BrightBlue, "6", "6", '6'},
    {"ImgPlus", Multiply, 135, 195, W, Drawn(TimesSign), Navy, "multiply", "*", '*'},
    {"ImgMin", Divide, 175, 195, W, Drawn(DivisionSign), Navy, "divide", "/", '/'},

    {"Img1", Digit1, 15, 220, W, Lettering("1"), BrightBlue, "1", "1", '1'},
    {"IMg2", Digit2, 55, 220, W, Lettering("2"), BrightBlue, "2", "2", '2'},
    {"img3", Digit3, 95, 220, W, Lettering("3"), BrightBlue, "3", "3", '3'},
    {"ImgMult", Add, 135, 220, W, Drawn(PlusSign), Navy, "add", "+", '+'},
    {"ImgDiv", Subtract, 175, 220, W, Drawn(MinusSign), Navy, "subtract", "-", '-'},

    {"Img0", Digit0, 15, 245, W, Lettering("0"), BrightBlue, "0", "0", '0'},
    {"PointImg", DecimalSeparator, 55, 245, W, Drawn(DecimalPoint), BrightBlue, "decimal separator",
     ",", ','},
    {"PiImg", Pi, 95, 245, W, Drawn(PiSign), Silver, "pi", "pi", 'p'},
    {"ImgEqual", Equals, 135, 245, kEqualsWidth, Drawn(EqualsSign), Lavender, "equals", "=", '='},
}};

// The row of each Tag.
constexpr std::array<int, kKeyCount> RowsByTag() {
    std::array<int, kKeyCount> rows{};
    rows.fill(-1);
    for (int i = 0; i < kKeyCount; ++i) {
        const int tag = TagNumber(kRows[i].Tag);
        if (IsKeyTag(tag))
            rows[tag] = i;
    }
    return rows;
}
inline constexpr std::array<int, kKeyCount> kRowOfTag = RowsByTag();

} // namespace key_table_detail

// The keys in component order.
inline constexpr const std::array<KeySkin, kKeyCount>& kKeys = key_table_detail::kRows;

constexpr const KeySkin& SkinOf(KeyTag tag) {
    return kKeys[key_table_detail::kRowOfTag[TagNumber(tag)]];
}

// The key with this Tag; tag must be a key's (IsKeyTag).
constexpr const KeySkin& SkinOfTag(int tag) {
    return SkinOf(static_cast<KeyTag>(tag));
}

// The letters that a number is typed with, one key each.
constexpr bool IsNumberLetter(char c) {
    return ('0' <= c && c <= '9') || c == ',' || c == 'E';
}

// ---------------------------------------------------------------------------
// The table's checks: a row that breaks one does not compile.

namespace key_table_detail {

constexpr bool EveryTagOnce() {
    std::array<int, kKeyCount> seen{};
    for (const KeySkin& key : kRows) {
        const int tag = TagNumber(key.Tag);
        if (!IsKeyTag(tag) || seen[tag]++ != 0)
            return false;
    }
    return true;
}

template <typename Field> constexpr bool Unique(Field field) {
    for (int i = 0; i < kKeyCount; ++i)
        for (int j = i + 1; j < kKeyCount; ++j)
            if (field(kRows[i]) == field(kRows[j]))
                return false;
    return true;
}

constexpr bool NoTwoKeysOverlap() {
    for (int i = 0; i < kKeyCount; ++i)
        for (int j = i + 1; j < kKeyCount; ++j)
            if (Overlap(PlaceOf(kRows[i]), PlaceOf(kRows[j])))
                return false;
    return true;
}

// Every key lies in the window and clear of the chrome icons.
constexpr bool KeysInTheirPlace() {
    for (const KeySkin& key : kRows)
        if (!Inside(PlaceOf(key), {0, 0, kMainWindowWidth, kMainWindowHeight}) ||
            Overlap(PlaceOf(key), PlaceOf(kAboutIcon)) ||
            Overlap(PlaceOf(key), PlaceOf(kMinimizeIcon)) ||
            Overlap(PlaceOf(key), PlaceOf(kCloseIcon)))
            return false;
    return true;
}

// Row by row from the top, left to right.
constexpr bool InComponentOrder() {
    for (int i = 1; i < kKeyCount; ++i) {
        const KeySkin &a = kRows[i - 1], &b = kRows[i];
        if (a.Top > b.Top || (a.Top == b.Top && a.Left >= b.Left))
            return false;
    }
    return true;
}

// The equals key alone spans two columns.
constexpr bool WidthsFit() {
    for (const KeySkin& key : kRows)
        if (key.Width != (key.Tag == KeyTag::Equals ? kEqualsWidth : kKeyWidth))
            return false;
    return true;
}

constexpr bool DigitsShowTheirDigit() {
    for (int digit = 0; digit <= 9; ++digit) {
        const KeySkin& key = kRows[kRowOfTag[digit]];
        const char c = static_cast<char>('0' + digit);
        if (key.Face.Kind != FaceKind::Lettering || key.Face.Text != std::string_view(&c, 1) ||
            key.Word != key.Face.Text || key.Letter != c)
            return false;
    }
    return true;
}

// A word is one token of the notation: no blank in it, and not to be read
// as a number unless it is the one key that the number's letter types.
constexpr bool WordsReadBack() {
    for (const KeySkin& key : kRows) {
        if (key.Word.empty() || key.Word.find(' ') != std::string_view::npos)
            return false;
        bool allNumberLetters = true;
        for (char c : key.Word)
            allNumberLetters = allNumberLetters && IsNumberLetter(c);
        if (allNumberLetters && (key.Word.size() != 1 || key.Word[0] != key.Letter))
            return false;
    }
    for (const KeySkin& key : kRows)
        if (IsNumberLetter(key.Letter) !=
            (key.Tag <= KeyTag::Digit9 || key.Tag == KeyTag::DecimalSeparator ||
             key.Tag == KeyTag::ExponentMark))
            return false;
    return true;
}

static_assert(EveryTagOnce(), "every Tag below kKeyCount names exactly one key");
static_assert(Unique([](const KeySkin& k) { return k.Name; }), "component names are unique");
static_assert(Unique([](const KeySkin& k) { return k.Spoken; }), "spoken names are unique");
static_assert(Unique([](const KeySkin& k) { return k.Word; }), "notation words are unique");
static_assert(Unique([](const KeySkin& k) { return k.Letter; }), "fuzzer letters are unique");
static_assert(NoTwoKeysOverlap(), "no two keys share a pixel");
static_assert(KeysInTheirPlace(), "every key lies in the window, clear of the chrome icons");
static_assert(InComponentOrder(), "the rows are in component order");
static_assert(WidthsFit(), "keys are 30 wide, the equals key 70");
static_assert(DigitsShowTheirDigit(), "a digit key shows, is written and typed as its digit");
static_assert(WordsReadBack(), "every word reads back as its key");

} // namespace key_table_detail

} // namespace scicalc
