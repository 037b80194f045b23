// SPDX-License-Identifier: GPL-3.0-or-later
// The two JPEG-coded pictures decode through our own libjpeg decoder, each
// in the coding the window expects, and damaged data is a fault, never a
// crash or an exit.

#include "assets/JpegWriter.h"
#include "assets/Palette.h"
#include "assets/PictureData.h"
#include "assets/WindowPlaces.h"
#include "ui/JpegDecoder.h"
#include "ui/PictureStore.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace scicalc {
namespace {

// The coding process from the frame header: 0xC0 baseline, 0xC2
// progressive. Walks the marker segments that precede the first scan.
int FrameMarker(const pictures::JpegStream& stream) {
    const unsigned char* b = stream.bytes;
    std::size_t at = 2;
    while (at + 4 <= stream.size && b[at] == 0xFF) {
        const int marker = b[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        at += 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
    }
    return -1;
}

// Qt draws a Format_RGB32 picture by copying its words as they are, so the
// unused top byte must be the opaque 0xff the format promises everywhere.
void ExpectOpaqueRgb32(const QImage& image) {
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(line[x]), 255) << x << ", " << y;
    }
}

int Brightness(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qRed(p) + qGreen(p) + qBlue(p);
}

// How far a decoded pixel lies from a colour of the palette: the largest
// difference in one channel.
int DistanceTo(const QImage& image, int x, int y, Rgb colour) {
    const QRgb p = image.pixel(x, y);
    return std::max({std::abs(qRed(p) - colour.r), std::abs(qGreen(p) - colour.g),
                     std::abs(qBlue(p) - colour.b)});
}

TEST(JpegPictures, BackgroundIsAProgressivePanelWithTheDisplayInItsColours) {
    EXPECT_EQ(FrameMarker(pictures::kBackgroundJpeg), 0xC2);
    const QImage background = LoadBackgroundPicture();
    ASSERT_EQ(background.size(), QSize(226, 304));
    ExpectOpaqueRgb32(background);
    // The display and the indicator row lie on the display's glass, and the
    // panel near its bottom is the body's lowest colour, each within what
    // JPEG coding changes.
    for (auto [x, y] : {std::pair{20, 42}, {200, 42}, {60, 26}, {20, 26}})
        EXPECT_LE(DistanceTo(background, x, y, palette::kDisplayGlass), 10) << x << ", " << y;
    EXPECT_LE(DistanceTo(background, 113, 298, palette::kPanelBodyBottom), 10);
}

// Start-up decodes the background on a helper thread; the window's load
// must then get exactly the picture a decode of its own would give, and
// later loads decode again as before.
TEST(JpegPictures, BackgroundPrefetchedOnAnotherThreadIsTheSamePicture) {
    const QImage fresh =
        DecodeJpeg(pictures::kBackgroundJpeg.bytes, pictures::kBackgroundJpeg.size);
    std::thread helper(PrefetchBackgroundPicture);
    helper.join();
    EXPECT_EQ(LoadBackgroundPicture(), fresh);
    EXPECT_EQ(LoadBackgroundPicture(), fresh);
}

TEST(JpegPictures, AboutIsABaselinePictureWithRoomForTheOkText) {
    EXPECT_EQ(FrameMarker(pictures::kAboutJpeg), 0xC0);
    const QImage about = LoadAboutPicture();
    ASSERT_EQ(about.size(), QSize(1000, 528));
    ExpectOpaqueRgb32(about);
    for (int y = kOkPlace.Top; y < kOkPlace.Top + kOkPlace.Height; ++y)
        for (int x = kOkPlace.Left; x < kOkPlace.Left + kOkPlace.Width; ++x)
            ASSERT_GT(Brightness(about, x, y), 3 * 240) << x << ", " << y;
}

QColor Colour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Each decoded colour within a few steps of the one drawn: JPEG is lossy,
// but a swap of two channels or a byte read from the wrong end of the word
// moves a colour by far more than that.
void ExpectColour(const QImage& image, QPoint at, QColor drawn) {
    const QRgb p = image.pixel(at);
    const int tolerance = 4;
    EXPECT_NEAR(qRed(p), drawn.red(), tolerance) << at.x() << ", " << at.y();
    EXPECT_NEAR(qGreen(p), drawn.green(), tolerance) << at.x() << ", " << at.y();
    EXPECT_NEAR(qBlue(p), drawn.blue(), tolerance) << at.x() << ", " << at.y();
}

// A strip of solid 8 x 8 blocks, one coding block each, so that no colour
// bleeds into another: the primaries, which tell every channel apart, and
// the skin's own transparent colour and panel rim.
TEST(JpegDecoder, ColoursComeOutAsDrawnInEveryCoding) {
    const QColor blocks[] = {Qt::red,
                             Qt::green,
                             Qt::blue,
                             QColor(255, 255, 0),
                             Qt::white,
                             Qt::black,
                             Colour(palette::kPanelRim),
                             Colour(palette::kTransparent),
                             QColor(200, 120, 40)};
    QImage drawn(8 * int(std::size(blocks)), 8, QImage::Format_RGB888);
    for (int i = 0; i < int(std::size(blocks)); ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                drawn.setPixelColor(8 * i + x, y, blocks[i]);
    for (art::JpegKind kind : {art::JpegKind::Baseline, art::JpegKind::Progressive}) {
        SCOPED_TRACE(kind == art::JpegKind::Baseline ? "baseline" : "progressive");
        const std::vector<unsigned char> bytes = art::EncodeJpeg(drawn, kind, 95);
        const QImage decoded = DecodeJpeg(bytes.data(), bytes.size());
        ASSERT_EQ(decoded.size(), drawn.size());
        ExpectOpaqueRgb32(decoded);
        for (int i = 0; i < int(std::size(blocks)); ++i)
            for (QPoint at : {QPoint(8 * i + 1, 1), QPoint(8 * i + 6, 6)})
                ExpectColour(decoded, at, blocks[i]);
    }
    // The built-in background, as coded at its own quality: the dark rim
    // outside its rounded panel, and the display's glass.
    const QImage background = LoadBackgroundPicture();
    for (auto [x, y] : {std::pair{0, 0}, {225, 303}})
        EXPECT_LE(DistanceTo(background, x, y, palette::kPanelRim), 10) << x << ", " << y;
    EXPECT_LE(DistanceTo(background, 100, 42, palette::kDisplayGlass), 10);
}

void ExpectJpegFault(const std::vector<unsigned char>& bytes) {
    try {
        DecodeJpeg(bytes.data(), bytes.size());
        ADD_FAILURE() << "decoded " << bytes.size() << " damaged bytes";
    } catch (const EJpegError& fault) {
        EXPECT_EQ(fault.Message.rfind("Image JPEG incorrecte", 0), 0u) << fault.Message;
    }
}

TEST(JpegDecoder, TruncatedStreamsAreFaults) {
    for (const pictures::JpegStream& stream : {pictures::kBackgroundJpeg, pictures::kAboutJpeg})
        for (std::size_t keep :
             {std::size_t(2), std::size_t(200), stream.size / 2, stream.size - 2}) {
            SCOPED_TRACE(keep);
            ExpectJpegFault({stream.bytes, stream.bytes + keep});
        }
}

TEST(JpegDecoder, GarbageAndNothingAreFaults) {
    ExpectJpegFault({'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
    ExpectJpegFault({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 0xFF, 0xD9});
    std::vector<unsigned char> scrambled(pictures::kAboutJpeg.bytes,
                                         pictures::kAboutJpeg.bytes + pictures::kAboutJpeg.size);
    for (std::size_t i = 600; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5A;
    ExpectJpegFault(scrambled);
    EXPECT_THROW(DecodeJpeg(nullptr, 0), EJpegError);
}

} // namespace
} // namespace scicalc
