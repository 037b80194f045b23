// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our own bold pixel lettering. Letters are drawn on a nine-row em: rows 0
// to 6 hold capitals and digits (row 6 is the baseline row), lower-case
// letters span rows 2 to 6, and descenders reach rows 7 and 8. Strokes are
// two pixels wide so the labels read clearly at one-to-one size.

#include "assets/Mask.h"

#include <map>
#include <string_view>

namespace scicalc::art {

struct Glyph {
    Mask mask;
    int top = 0; // em row of the mask's first row
};

class PixelFont {
public:
    PixelFont(int emHeight, std::map<char, Glyph> glyphs)
        : emHeight_(emHeight), glyphs_(std::move(glyphs)) {}

    int emHeight() const { return emHeight_; }

    // Lays the text out on one line, spacing pixels between letters; the
    // mask is emHeight rows tall. Letters the font lacks are a fault of the
    // caller, so they abort the drawing program rather than vanish.
    Mask render(std::string_view text, int spacing = 1) const;
    int textWidth(std::string_view text, int spacing = 1) const;

    // Whether the font has a letter for c.
    bool has(char c) const { return glyphs_.count(c) != 0; }

private:
    const Glyph& glyph(char c) const;

    int emHeight_;
    std::map<char, Glyph> glyphs_;
};

// The key lettering: capitals and digits seven rows tall.
const PixelFont& BoldFont();

// Raised lettering for powers (x to the y, x squared): five rows tall.
const PixelFont& SuperscriptFont();

} // namespace scicalc::art
