// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' icon hands out the pictures exactly as drawn, at each of
// their sizes and at any device pixel ratio: the window system on X11
// wants those sizes and does its own scaling, and Qt (from 6.8 in logical
// pixels, before in device pixels) asks at the screen's ratio.

#include "assets/AppIcon.h"
#include "ui/WindowIcon.h"
#include "ui/startup/Application.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

class WindowIcon : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "scicalc";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new Application(argc, argv);
    }
};

TEST_F(WindowIcon, OffersEveryDrawnSize) {
    QList<QSize> drawn;
    for (int size : art::kAppIconSizes)
        drawn.push_back(QSize(size, size));
    EXPECT_EQ(ProgramIcon().availableSizes(), drawn);
}

TEST_F(WindowIcon, EachSizeIsTheDrawingItselfAtAnyRatio) {
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        for (int size : art::kAppIconSizes) {
            const QImage drawn = art::DrawAppIcon(size);
            const QImage handed = ProgramIcon()
                                      .pixmap(QSize(size, size), ratio)
                                      .toImage()
                                      .convertToFormat(drawn.format());
            EXPECT_EQ(handed, drawn) << size << " px at ratio " << ratio;
        }
}

TEST_F(WindowIcon, ASizeNotDrawnIsMadeFromTheNextLargerOne) {
    const QPixmap pixmap = ProgramIcon().pixmap(QSize(24, 24), 1.0);
    EXPECT_EQ(pixmap.size(), QSize(24, 24));
    EXPECT_EQ(pixmap.toImage().pixel(12, 12),
              art::DrawAppIcon(32)
                  .scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32)
                  .pixel(12, 12));
}

} // namespace
} // namespace scicalc
