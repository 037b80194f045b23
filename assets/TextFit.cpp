// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/TextFit.h"

namespace scicalc::art {

namespace {

std::string Describe(const Place& place) {
    return std::to_string(place.Width) + " x " + std::to_string(place.Height) + " pixels at (" +
           std::to_string(place.Left) + ", " + std::to_string(place.Top) + ")";
}

} // namespace

std::string Refusal(const PlacedText& text) {
    return text.name + " does not fit: it needs " + Describe(text.needed) + ", its place has " +
           Describe(text.available);
}

std::vector<std::string> Refusals(const std::vector<PlacedText>& texts) {
    std::vector<std::string> refusals;
    for (const PlacedText& text : texts)
        if (!Fits(text))
            refusals.push_back(Refusal(text));
    return refusals;
}

} // namespace scicalc::art
