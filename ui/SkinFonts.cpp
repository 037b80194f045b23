#include "ui/SkinFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace scicalc {
namespace {

// Qt tries a font's families in order, but for a first family that is not
// installed it first has fontconfig rank every installed font against it,
// and when the list goes on after the family it takes, it ranks them all
// again to have fallbacks at hand. That ranking is most of what the first text drawn
// costs at start-up. Naming just the first installed family of the list
// makes the same choice (the stand-ins are listed as fontconfig's metric
// aliases rank them) without the ranking; a character the family lacks still
// falls back, as Qt then looks for fallbacks itself.
QStringList FirstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return families;
}

QFont FontOf(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(FirstInstalled(families));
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
