// SPDX-License-Identifier: GPL-3.0-or-later
// With no font at all on the system (a configuration that lists none), the
// number on the display and the indicators are still readable: they are
// drawn in the skin's own pixel lettering, the one on the key faces.

#include "UiTestSupport.h"
#include "assets/PixelFont.h"
#include "tests/support/ProbeTexts.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

// Before anything asks fontconfig, which reads its configuration once: one
// that names no font directory, so fontconfig knows no font.
const struct NoFonts {
    QString path = QDir::temp().filePath(
        QStringLiteral("scicalc-no-fonts-%1.conf").arg(QCoreApplication::applicationPid()));
    NoFonts() {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<fontconfig/>\n");
        setenv("FONTCONFIG_FILE", path.toLocal8Bit().constData(), 1);
    }
    ~NoFonts() { QFile::remove(path); }
} kNoFonts;

// The pixels of colour within area of the window, as a mask cut to the
// rectangle they cover, with that rectangle.
struct Lettering {
    art::Mask mask;
    QRect covered;
};

Lettering PixelsOf(const QImage& shown, const QRect& area, QRgb colour) {
    QRect covered;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                covered |= QRect(x, y, 1, 1);
    art::Mask mask(covered.width(), covered.height());
    for (int y = covered.top(); y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x)
            if ((shown.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                mask.set(x - covered.left(), y - covered.top());
    return {mask, covered};
}

// The skin's lettering of text, cut to the pixels it covers.
art::Mask Drawn(std::string_view text) {
    const art::Mask line = art::BoldFont().render(text);
    const art::Mask::Box box = line.bounds();
    art::Mask cut(box.right - box.left + 1, box.bottom - box.top + 1);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (line.at(x, y))
                cut.set(x - box.left, y - box.top);
    return cut;
}

void ExpectSame(const art::Mask& shown, const art::Mask& expected, const char* what) {
    ASSERT_EQ(shown.width(), expected.width()) << what;
    ASSERT_EQ(shown.height(), expected.height()) << what;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(shown.at(x, y), expected.at(x, y)) << what << " at " << x << ", " << y;
}

TEST(NoFonts, DisplayAndIndicatorsAreDrawnInTheSkinsLettering) {
    EnsureApplication();
    MessageBoxRecorder boxes;
    MainWindow form;
    ShowAndWait(form);
    PointerDriver pointer(form);
    for (int tag : {1, 13, 3, 14}) // 1 ÷ 3 =
        pointer.Click(Qt::LeftButton, form.KeyOfTag(tag)->geometry().center());
    ASSERT_EQ(form.DisplayLabel->Caption(), UiText(testing::probe::OneThird()));
    ASSERT_TRUE(boxes.boxes.empty());

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect display = form.DisplayLabel->geometry();
    const Lettering number = PixelsOf(shown, display, OpaqueArgb(palette::kDisplayInk));
    ExpectSame(number.mask, Drawn(testing::probe::OneThird()), "the display");
    // Right-aligned, as the display's text is, and inside it.
    EXPECT_EQ(number.covered.right(), display.right());
    EXPECT_TRUE(display.contains(number.covered));

    const QRect degrees = form.DegreesIndicator->geometry();
    ExpectSame(PixelsOf(shown, degrees, OpaqueArgb(palette::kIndicatorInk)).mask,
               Drawn(texts::kDegreesCaption), "the D indicator");
}

} // namespace
} // namespace scicalc::test
