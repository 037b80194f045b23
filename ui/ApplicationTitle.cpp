// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ApplicationTitle.h"

#include <QLocale>
#include <climits>
#include <string_view>
#include <unistd.h>

namespace scicalc {
namespace {

// The program file's name as the kernel has it; file names here are UTF-8.
QString ProgramPath() {
    char buffer[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (length <= 0)
        return QStringLiteral("scicalc");
    std::string_view path(buffer, std::size_t(length));
    // The kernel marks a program file replaced since it started (a rebuild
    // while it runs); the mark is not part of the name.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted))
        path.remove_suffix(kDeleted.size());
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

} // namespace

QString TitleFromProgramPath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1); // not found: -1 + 1 is 0
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    // The first character may take two UTF-16 units.
    const qsizetype first =
        name.size() >= 2 && name[0].isHighSurrogate() && name[1].isLowSurrogate() ? 2 : 1;
    if (name.size() <= first)
        return name;
    return name.left(first) + QLocale::c().toLower(name.mid(first));
}

const QString& ApplicationTitle() {
    static const QString title = TitleFromProgramPath(ProgramPath());
    return title;
}

} // namespace scicalc
