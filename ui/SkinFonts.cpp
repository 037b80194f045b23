#include "ui/SkinFonts.h"

#include <QStringList>

namespace scicalc {
namespace {

QFont FontOf(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(families);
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
