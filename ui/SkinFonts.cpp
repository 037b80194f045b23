// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinFonts.h"

#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace scicalc {
namespace {

// Whether fontconfig knows a family. Asked of fontconfig rather than of Qt's
// font database, which Qt fills from every installed font at its first use:
// start-up has that done on a helper thread meanwhile (see StartupWarmUp.h).
bool Installed(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// Qt tries a font's families in order, but for a first family that is not
// installed it first has fontconfig rank every installed font against it,
// and when the list goes on after the family it takes, it ranks them all
// again to have fallbacks at hand. That ranking is most of what the first
// text drawn costs at start-up. Naming just the first installed family of
// the list makes the same choice (the stand-ins are listed as fontconfig's
// metric aliases rank them) without the ranking; a character the family
// lacks still falls back, as Qt then looks for fallbacks itself.
QStringList FirstInstalled(const QStringList& families) {
    for (const QString& family : families)
        if (Installed(family))
            return {family};
    return families;
}

QFont FontOf(const QStringList& families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Each list is resolved once, by whichever thread asks first: every font of
// the windows is made while they are built, so a family installed later
// would reach none of them anyway.
const QStringList& ArialFamilies() {
    static const QStringList families =
        FirstInstalled({"Arial", "Liberation Sans", "Arimo", "Helvetica"});
    return families;
}

const QStringList& MsSansSerifFamilies() {
    static const QStringList families = FirstInstalled(
        {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Helvetica"});
    return families;
}

bool AnyFontHasTheDigits() {
    FcCharSet* digits = FcCharSetCreate();
    for (FcChar32 c = '0'; c <= '9'; ++c)
        FcCharSetAddChar(digits, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, digits);
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Listing matches a font whose character set holds all of the pattern's.
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(digits);
    return found;
}

} // namespace

bool SystemFontsHaveDigits() {
    static const bool found = AnyFontHasTheDigits();
    return found;
}

QFont ArialFont(int pixelHeight, bool bold) {
    return FontOf(ArialFamilies(), pixelHeight, bold);
}

QFont MsSansSerifFont(int pixelHeight, bool bold) {
    return FontOf(MsSansSerifFamilies(), pixelHeight, bold);
}

void ResolveSkinFontFamilies() {
    ArialFamilies();
    MsSansSerifFamilies();
    SystemFontsHaveDigits();
}

} // namespace scicalc
