// On a screen whose scale is fractional (here 1.5, a 144 dpi screen) the
// program draws at the nearest whole device pixel ratio, so the skin's
// pixels stay square blocks instead of alternating one and two device
// pixels.

#include "UiTestSupport.h"
#include "WholePixels.h"
#include "ui/HighDensity.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

TEST(FractionalScreen, IsDrawnAtTheNearestWholeRatio) {
    qputenv("QT_FONT_DPI", "144");
    UseWholeScaleFactors(); // as the program's start does
    EnsureApplication();

    MessageBoxRecorder boxes;
    TForm1 form;
    ShowAndWait(form);
    ASSERT_EQ(form.devicePixelRatio(), 2);

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = form.BgImg->Picture().convertToFormat(QImage::Format_RGB32);
    for (int tag : {0, 14, 37})
        EXPECT_TRUE(DrawnInWholeBlocks(shown, form.KeyOfTag(tag)->Picture(),
                                       form.KeyOfTag(tag)->pos(), background, 2))
            << tag;
}

} // namespace
} // namespace scicalc::test
