// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text rule of the error box: how a fault's message is finished. A pure
// function, so the window that shows the box only has to call it.

#include <string>
#include <string_view>

namespace scicalc {

// The message as the box shows it: "." is appended when the code of the
// last character is above that of "." (46). A message ending in a letter or
// a digit gains a full stop; one ending in ".", "!", ",", "-", a space or
// any other character up to code 46 stays as it is. The last byte of a
// UTF-8 character beyond ASCII is above 127, so such an ending gains the
// "." just as its own code would have it.
std::string ErrorBoxText(std::string_view message);

} // namespace scicalc
