// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's title, which names its task-bar entry and is the caption
// of the error box. Nothing sets it: it comes from the program file's name,
// so a renamed copy of the program calls itself by its new name.

#include <QString>

namespace scicalc {

// The title a program file gives: the name after the last "/", cut before
// its first ".", and every character after the first in lower case
// ("/opt/ToolBox.Backup.exe" gives "Toolbox"). The first character keeps
// its case whatever its length; the rest are lowered by Unicode's rules,
// the same in every locale.
QString TitleFromProgramPath(const QString& path);

// The title of this running program, from /proc/self/exe, worked out once.
// Needs no application object.
const QString& ApplicationTitle();

} // namespace scicalc
