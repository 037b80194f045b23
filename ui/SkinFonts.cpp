#include "ui/SkinFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace scicalc {
namespace {

// Qt tries a font's families in order, but for a first family that is not
// installed it first has fontconfig rank every installed font against it,
// and that ranking is most of what the first text drawn costs at start-up.
// Starting the list at its first installed family makes the same choice
// (the stand-ins are listed as fontconfig's metric aliases rank them)
// without the ranking.
QStringList FromFirstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < families.size(); ++i)
        if (installed.contains(families[i], Qt::CaseInsensitive))
            return families.mid(i);
    return families;
}

QFont FontOf(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(FromFirstInstalled(families));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

QFont ArialFont(int pixelHeight, bool bold) {
    return FontOf({"Arial", "Liberation Sans", "Arimo", "Helvetica"}, pixelHeight, bold);
}

QFont MsSansSerifFont(int pixelHeight, bool bold) {
    return FontOf(
        {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Helvetica"},
        pixelHeight, bold);
}

} // namespace scicalc
