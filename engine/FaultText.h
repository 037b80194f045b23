#pragma once
// The text rules of the error box: how a fault's message is finished and
// which caption the box carries. Pure functions, so the window that shows
// the box only has to call them.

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

// The title a program file gives: the name after the last "/", cut before
// its first ".", and every character after the first in lower case
// ("/opt/ToolBox.Backup.exe" gives "Toolbox"). UTF-8 aware: the first
// character keeps its case whatever its length, and the common accented,
// Greek and Cyrillic capitals are lowered along with ASCII.
std::string TitleFromProgramPath(std::string_view path);

// The title of this running program, from /proc/self/exe, worked out once.
const std::string& ApplicationTitle();

} // namespace scicalc
