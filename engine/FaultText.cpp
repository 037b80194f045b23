// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FaultText.h"

namespace scicalc {

namespace {

constexpr unsigned char kFullStop = '.';

} // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // back() needs a non-empty text, and the cast keeps UTF-8 bytes above 127 from comparing as
    // negative where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) {
        text += '.';
    }
    return text;
}

} // namespace scicalc
