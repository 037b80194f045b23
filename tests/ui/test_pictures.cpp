// SPDX-License-Identifier: GPL-3.0-or-later
// The key pictures and chrome icons as the store hands them out: numbering,
// form, transparent corners, the style colours where the keys carry them,
// and the pressed picture as the half-turned body with its label redrawn.

#include "assets/KeyPictures.h"
#include "assets/KeyStyles.h"
#include "assets/KeyTable.h"
#include "assets/Palette.h"
#include "engine/StringTable.h"
#include "ui/PictureStore.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace scicalc {

// For the failure messages.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

namespace {

using art::KeyStyle;
using art::StyleOfKey;
constexpr Rgb kTransparent = palette::kTransparent;

// Alpha is dropped, so comparisons with palette colours look at red, green and blue alone.
// QImage::pixel gives an undefined result outside the image, so callers must keep x and y within
// its size.
Rgb At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

QImage PictureOf(int tag, KeyPictureState state) {
    return LoadKeyPicture(KeyPictureNumber(tag, state));
}
QImage UpPicture(int tag) {
    return PictureOf(tag, KeyPictureState::AtRest);
}
QImage DownPicture(int tag) {
    return PictureOf(tag, KeyPictureState::Held);
}

// The store's numbers are how the window asks for a picture: the first and
// last keys and the wide one, at rest and held.
TEST(PictureStore, NumbersEachKeysPicturesFromItsTens) {
    const struct {
        int tag;
        KeyPictureState state;
        int number;
    } cases[] = {
        {0, KeyPictureState::AtRest, 10},   {0, KeyPictureState::Held, 11},
        {14, KeyPictureState::AtRest, 150}, {14, KeyPictureState::Held, 151},
        {37, KeyPictureState::AtRest, 380}, {37, KeyPictureState::Held, 381},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyPictureNumber(c.tag, c.state), c.number);
        EXPECT_EQ(KeyPictureOf(c.number), (KeyPicture{c.tag, c.state}));
    }
    // Before the first key's, after each key's last state, past the last key.
    const int firstKeyEnd = KeyPictureNumber(0, KeyPictureState::AtRest) + kKeyPictureStateCount;
    const int lastKeyEnd =
        KeyPictureNumber(kKeyCount - 1, KeyPictureState::AtRest) + kKeyPictureStateCount;
    for (int number :
         {0, 9, firstKeyEnd, lastKeyEnd, KeyPictureNumber(kKeyCount, KeyPictureState::AtRest)})
        EXPECT_FALSE(KeyPictureOf(number).has_value()) << number;
}

TEST(PictureStore, HoldsExactlyOnePicturePerKeyAndState) {
    int found = 0;
    for (int n = -5; n <= KeyPictureNumber(kKeyCount, KeyPictureState::AtRest) + 20; ++n) {
        SCOPED_TRACE(n);
        if (KeyPictureOf(n)) {
            EXPECT_FALSE(LoadKeyPicture(n).isNull());
            ++found;
            continue;
        }
        try {
            LoadKeyPicture(n);
            ADD_FAILURE() << "no fault for " << n;
        } catch (const EResNotFound& fault) {
            EXPECT_EQ(fault.Message, FormatResString(SResNotFound, std::to_string(n)));
        }
    }
    EXPECT_EQ(found, kKeyPictureStateCount * kKeyCount);
}

TEST(PictureStore, MissingNumberIsAnExceptionOfOurs) {
    try {
        // Works only while 5 is not a picture number. The handler below catches the base class,
        // which shows that code catching Exception also gets this fault.
        LoadKeyPicture(5);
        FAIL();
    } catch (const Exception& fault) {
        EXPECT_EQ(fault.what(), FormatResString(SResNotFound, "5"));
    }
}

TEST(PictureStore, EveryPictureIsItsOwn) {
    std::vector<QImage> all;
    for (int tag = 0; tag < kKeyCount; ++tag)
        for (KeyPictureState state : kKeyPictureStates)
            all.push_back(PictureOf(tag, state).copy());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << "pictures " << i << " and " << j << " are the same";
}

// Both images live until the end of the comparison, so equal addresses mean shared pixels and not
// memory freed and used again. constBits is needed because bits would detach and make a copy
// itself.
TEST(PictureStore, LoadsShareTheEmbeddedPixels) {
    // Loaded anew at every press and move: a load must not copy.
    EXPECT_EQ(UpPicture(0).constBits(), UpPicture(0).constBits());
}

// The corner stair, counted from a corner's outermost row. Either form is
// a rounded key; every corner of every picture must use the same one.
std::vector<int> StairOf(const QImage& image) {
    std::vector<int> stair;
    // Measures only the top left corner: the length of the transparent run at the start of each
    // row. Rows starting with 3, 2, 1 and 0 such pixels give {3, 2, 1}. Stopping at half the
    // height keeps the lower corner out.
    for (int y = 0; y < image.height() / 2; ++y) {
        int run = 0;
        while (run < image.width() && At(image, run, y) == kTransparent)
            ++run;
        if (run == 0)
            break;
        stair.push_back(run);
    }
    return stair;
}

bool InStair(const std::vector<int>& stair, int x, int y, int w, int h) {
    // Folds the point onto the top left corner by its distance from the nearest edges. With the
    // stair {3, 2, 1}, the point (w - 2, h - 1) becomes row 0, column 1, and 1 < 3 puts it inside.
    // The row is tested first so that stair is not read past its end.
    const int row = std::min(y, h - 1 - y), column = std::min(x, w - 1 - x);
    return row < static_cast<int>(stair.size()) && column < stair[row];
}

class KeyPictures : public ::testing::TestWithParam<int> {
protected:
    int tag() const { return GetParam(); }
    int width() const { return SkinOfTag(tag()).Width; }
    QImage up() const { return UpPicture(tag()); }
    QImage down() const { return DownPicture(tag()); }
    std::vector<QImage> everyState() const {
        std::vector<QImage> pictures;
        for (KeyPictureState state : kKeyPictureStates)
            pictures.push_back(PictureOf(tag(), state));
        return pictures;
    }
};

TEST_P(KeyPictures, AreTwentyFourBitAtTheKeySize) {
    for (const QImage& picture : everyState()) {
        EXPECT_EQ(picture.size(), QSize(width(), kKeyHeight));
        EXPECT_EQ(picture.format(), QImage::Format_RGB888);
        EXPECT_EQ(picture.depth(), 24);
    }
}

TEST_P(KeyPictures, HavePureGreenInTheCornerStairsAndNowhereElse) {
    for (const QImage& picture : everyState()) {
        const std::vector<int> stair = StairOf(picture);
        ASSERT_TRUE(stair == std::vector<int>({3, 2, 1}) || stair == std::vector<int>({4, 2, 1, 1}))
            << "stair of " << stair.size() << " rows";
        const int w = picture.width(), h = picture.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(At(picture, x, y) == kTransparent, InStair(stair, x, y, w, h))
                    << "at " << x << ", " << y;
        EXPECT_EQ(At(picture, 0, h - 1), kTransparent);
    }
}

TEST_P(KeyPictures, UpPictureWearsItsStyle) {
    const KeyStyle& style = StyleOfKey(tag());
    const QImage picture = up();
    const int w = width(), h = kKeyHeight;
    // Five pixels in from each corner lies inside the edge lines, and the label must stay clear of
    // these points too.
    for (auto [x, y] : {std::pair{5, 5}, {w - 6, 5}, {5, h - 6}, {w - 6, h - 6}})
        EXPECT_EQ(At(picture, x, y), style.face) << "face at " << x << ", " << y;
    EXPECT_EQ(At(picture, w / 2, 2), style.brightLine) << "bright line along the top";
    EXPECT_EQ(At(picture, 2, h / 2), style.brightLine) << "bright line along the left";
    // A style without a spot colour of its own carries the bright line through the place where the
    // two lines meet.
    EXPECT_EQ(At(picture, 3, 3), style.spot.value_or(style.brightLine)) << "where the lines meet";
    EXPECT_EQ(At(picture, w / 2, h - 1), style.outerEdge) << "outer edge along the bottom";
    EXPECT_EQ(At(picture, w - 1, h / 2), style.outerEdge) << "outer edge along the right";
}

using PixelSet = std::set<std::pair<int, int>>;

// Matches the colour exactly, so blended or slightly different shades are left out.
PixelSet PixelsOf(const QImage& image, Rgb colour) {
    PixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) == colour)
                pixels.insert({x, y});
    return pixels;
}

struct Box {
    // Starts inside out, so the first pixel sets all four sides; an empty set leaves it that way.
    // The sides are inclusive: columns 4 to 9 give left 4 and right 9, a width of 6.
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

Box BoxOf(const PixelSet& pixels) {
    Box box;
    for (auto [x, y] : pixels) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

TEST_P(KeyPictures, DownPictureIsTheUpBodyTurnedWithTheLabelRedrawn) {
    const KeyStyle& style = StyleOfKey(tag());
    const QImage upPicture = up(), downPicture = down();
    const int w = width(), h = kKeyHeight;
    // The colour a half turn of the up picture puts at (x, y): the top left pixel comes from the
    // bottom right one.
    auto turned = [&](int x, int y) { return At(upPicture, w - 1 - x, h - 1 - y); };

    // Label pixels: the up colour in the up picture; the pressed colour in
    // the down picture where it is not simply the turned body.
    const PixelSet upLabel = PixelsOf(upPicture, style.labelUp);
    PixelSet downLabel;
    for (auto p : PixelsOf(downPicture, style.labelDown))
        if (turned(p.first, p.second) != style.labelDown)
            downLabel.insert(p);
    // Without a minimum, a label missing from a picture would leave an empty set and an inside-out
    // box, and the comparisons below would mean nothing.
    EXPECT_GE(upLabel.size(), 6u);
    EXPECT_GE(downLabel.size(), 6u);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (At(downPicture, x, y) == turned(x, y))
                continue;
            // A difference is allowed where the pressed label is drawn, or where the turned up
            // label would have stood and has been replaced by body. In a picture 30 wide and 24
            // high, an up label pixel at (10, 8) excuses a difference at (19, 15).
            const bool label = downLabel.count({x, y}) || upLabel.count({w - 1 - x, h - 1 - y});
            // The equals key has light lines under its bars, which belong to the label but not to
            // its ink colour, so they are excused separately.
            const bool underline = tag() == TagNumber(KeyTag::Equals) &&
                                   (At(downPicture, x, y) == palette::kEqualsUnderline ||
                                    turned(x, y) == palette::kEqualsUnderline);
            EXPECT_TRUE(label || underline) << "body differs at " << x << ", " << y;
        }

    const Box upBox = BoxOf(upLabel), downBox = BoxOf(downLabel);
    if (tag() == TagNumber(KeyTag::Round)) {
        // The circular arrow turns with the body: arrowhead left when up,
        // right when down.
        PixelSet turnedUp;
        for (auto [x, y] : upLabel)
            turnedUp.insert({w - 1 - x, h - 1 - y});
        EXPECT_EQ(downLabel, turnedUp);
        // The two limits mirror each other: at width 30 the up label must start at column 10 or
        // before, and a half turn takes column 10 to 19, past the limit of 18.
        EXPECT_LT(upBox.left, w / 2 - 4);
        EXPECT_GT(downBox.right, w / 2 + 3);
        return;
    }
    for (auto [a, b] : {std::pair{upBox.left, downBox.left},
                        {upBox.top, downBox.top},
                        {upBox.right, downBox.right},
                        {upBox.bottom, downBox.bottom}})
        EXPECT_LE(std::abs(a - b), 2) << "label moved more than two pixels";
    // Only the width must match exactly. The height is held just by the two-pixel limit on each
    // side.
    EXPECT_EQ(upBox.right - upBox.left, downBox.right - downBox.left) << "label is upright";
}

// Drawn anew for the device pixels a key covers at a fractional ratio: the
// size those pixels have, no colour the key's own picture lacks, the
// transparent corners cut alike at all four corners, and each label pixel
// a whole block as wide as its neighbours, give or take one device pixel.
TEST_P(KeyPictures, AtAFractionalRatioAreDrawnForTheirDevicePixels) {
    const KeySkin& key = SkinOfTag(tag());
    const QPoint place(key.Left, key.Top);
    for (double ratio : {1.25, 1.5, 1.75, 2.75})
        for (const QImage& picture : everyState()) {
            const QImage drawn = DrawForDevicePixels(picture, place, ratio);
            ASSERT_EQ(drawn.size(), DeviceRectOf(place, picture.size(), ratio).size()) << ratio;
            std::set<QRgb> own;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    own.insert(picture.pixel(x, y));
            const int w = drawn.width(), h = drawn.height();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_TRUE(own.count(drawn.pixel(x, y)))
                        << "at " << ratio << ", (" << x << ", " << y << ")";
                    const bool cut = At(drawn, x, y) == kTransparent;
                    ASSERT_EQ(cut, At(drawn, w - 1 - x, y) == kTransparent);
                    ASSERT_EQ(cut, At(drawn, x, h - 1 - y) == kTransparent);
                }
            EXPECT_EQ(At(drawn, 0, h - 1), kTransparent);
        }
}

// Range leaves out its end, so the tags run from 0 to kKeyCount - 1.
INSTANTIATE_TEST_SUITE_P(AllKeys, KeyPictures, ::testing::Range(0, kKeyCount));

// Strokes of the same width in the picture come out alike on the device: a
// digit key's label, every run of label colour across a row, at 1.5 is one
// and a half times its width in the picture, rounded either way.
TEST(KeyFaces, StrokesKeepTheirWidthAtAFractionalRatio) {
    const int tag = TagNumber(KeyTag::Digit4);
    const QImage picture = UpPicture(tag);
    const Rgb ink = StyleOfKey(tag).labelUp;
    const KeySkin& key = SkinOfTag(tag);
    const QImage drawn = DrawForDevicePixels(picture, QPoint(key.Left, key.Top), 1.5);
    auto runs = [&](const QImage& image, int y) {
        std::vector<int> widths;
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && At(image, x, y) == ink) {
                ++run;
            } else if (run > 0) {
                widths.push_back(run);
                run = 0;
            }
        }
        return widths;
    };
    int rowsWithInk = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const std::vector<int> device = runs(drawn, y);
        // The picture row this device row belongs to: row i covers the
        // device rows from the nearest to 1.5 i to the nearest to 1.5 (i + 1).
        int row = 0;
        while (qRound((row + 1) * 1.5) <= y)
            ++row;
        const std::vector<int> own = runs(picture, row);
        if (own.empty())
            continue;
        ++rowsWithInk;
        ASSERT_EQ(device.size(), own.size()) << "row " << y;
        for (std::size_t i = 0; i < own.size(); ++i)
            EXPECT_LE(std::abs(device[i] - own[i] * 1.5), 1.0) << "row " << y << ", run " << i;
    }
    EXPECT_GT(rowsWithInk, 8);
}

TEST(EqualsKey, TwoBarsEachWithALightLineUnder) {
    const int equals = TagNumber(KeyTag::Equals);
    const KeyStyle& style = StyleOfKey(equals);
    for (auto [picture, ink] :
         {std::pair{UpPicture(equals), style.labelUp}, {DownPicture(equals), style.labelDown}}) {
        SCOPED_TRACE(ink);
        int bars = 0;
        for (int y = 0; y < kKeyHeight; ++y) {
            int run = 0, start = -1;
            for (int x = 0; x < kEqualsWidth; ++x)
                if (At(picture, x, y) == ink) {
                    start = start < 0 ? x : start;
                    ++run;
                }
            if (run == 0)
                continue;
            EXPECT_EQ(run, 17) << "row " << y;
            // Only the last row of a bar is counted and has its underline checked. For a bar in
            // rows 8 and 9, row 8 stops here, row 9 adds one bar, and row 10 must hold 17
            // underline pixels.
            if (At(picture, start, y + 1) == ink)
                continue; // the bar goes on in the next row
            ++bars;
            for (int x = start; x < start + 17; ++x)
                EXPECT_EQ(At(picture, x, y + 1), palette::kEqualsUnderline) << x << ", " << y + 1;
        }
        EXPECT_EQ(bars, 2);
    }
}

TEST(KeyFaces, MinusIsASixPixelBarAndThePointASquareDot) {
    const int subtract = TagNumber(KeyTag::Subtract), point = TagNumber(KeyTag::DecimalSeparator);
    const Box bar = BoxOf(PixelsOf(UpPicture(subtract), StyleOfKey(subtract).labelUp));
    EXPECT_EQ(bar.right - bar.left + 1, 6);

    const PixelSet dot = PixelsOf(UpPicture(point), StyleOfKey(point).labelUp);
    const Box box = BoxOf(dot);
    // Nine pixels in a box three wide and three high fill it completely, so the dot is solid and
    // square.
    EXPECT_EQ(dot.size(), 9u);
    EXPECT_EQ(box.right - box.left, 2);
    EXPECT_EQ(box.bottom - box.top, 2);
}

TEST(ChromeIcons, AreRoundButtonsWithAGreenSurround) {
    std::vector<QImage> icons;
    for (ChromeIcon which : {ChromeIcon::Close, ChromeIcon::Minimize, ChromeIcon::About}) {
        const QImage icon = LoadChromeIcon(which);
        icons.push_back(icon.copy());
        ASSERT_EQ(icon.size(), QSize(16, 16));
        EXPECT_EQ(icon.format(), QImage::Format_RGB888);
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Measured from the pixel's centre to the icon's centre. The corner pixel (0, 0)
                // is about 10.6 away and must be green; (0, 8) is about 7.5 away, in the band
                // between 7.0 and 8.2 where the rim may be either.
                const double r = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
                const bool green = At(icon, x, y) == kTransparent;
                if (r > 8.2) {
                    EXPECT_TRUE(green) << "surround at " << x << ", " << y;
                }
                if (r < 7.0) {
                    EXPECT_FALSE(green) << "button at " << x << ", " << y;
                }
                black += At(icon, x, y) == palette::kBlack;
            }
        EXPECT_GE(black, 6) << "the black mark";
        const Rgb button = At(icon, 3, 8); // left on the button, clear of every mark
        EXPECT_GT(button.b, button.r + 10) << "grey-blue, not " << button;
        EXPECT_LT(std::abs(button.r - button.g), 40) << "grey-blue, not " << button;
        EXPECT_EQ(At(icon, 0, 15), kTransparent);
    }
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_NE(icons[1], icons[2]);
    EXPECT_NE(icons[0], icons[2]);
}

} // namespace
} // namespace scicalc
