// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen whose scale is fractional (here 2.75, a 264 dpi screen) the
// program draws at the nearest whole device pixel ratio, 3, so the skin's
// pixels stay square blocks instead of alternating two and three device
// pixels.

#include "UiTestSupport.h"
#include "WholePixels.h"
#include "ui/startup/HighDensity.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

TEST(FractionalScreen, IsDrawnAtTheNearestWholeRatio) {
    qputenv("QT_FONT_DPI", "264");
    UseWholeScaleFactors(); // as the program's start does
    EnsureApplication();

    MessageBoxRecorder boxes;
    MainWindow form;
    ShowAndWait(form);
    ASSERT_EQ(form.devicePixelRatio(), 3);

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = form.Background->Picture().convertToFormat(QImage::Format_RGB32);
    for (int tag : {TagNumber(KeyTag::Digit0), TagNumber(KeyTag::Equals), TagNumber(KeyTag::Round)})
        EXPECT_TRUE(DrawnInWholeBlocks(shown, form.KeyOfTag(tag)->Picture(),
                                       form.KeyOfTag(tag)->pos(), background, 3))
            << tag;
}

} // namespace
} // namespace scicalc::test
