// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text that the drawing program lays into a picture (a line of the About
// picture, a key's face, the lettering of the assembled calculator): what
// it is, the pixels it covers and the place it has. Drawn, a text that does
// not fit would be clipped or run into its neighbours without a word, so
// the drawing program checks every one before it draws and refuses, failing
// the build, any that does not fit.

#include "assets/WindowPlaces.h"

#include <string>
#include <vector>

namespace scicalc::art {

struct PlacedText {
    std::string name; // what the text is, for the refusal
    Place needed;     // the pixels its lettering covers, in the picture
    Place available;  // where it may go
};

inline bool Fits(const PlacedText& text) {
    return Inside(text.needed, text.available);
}

// One line for a text that does not fit: its name, the size it needs and
// the size its place has, each with its top-left corner.
std::string Refusal(const PlacedText& text);

// Every placed text that does not fit, one Refusal each.
std::vector<std::string> Refusals(const std::vector<PlacedText>& texts);

} // namespace scicalc::art
