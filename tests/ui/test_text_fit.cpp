// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing program's check that every text fits its place in a picture:
// which texts it looks at, what it measures, and what a refusal says.

#include "assets/AboutArt.h"
#include "assets/Assembly.h"
#include "assets/BackgroundArt.h"
#include "assets/KeyArt.h"
#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/PixelFont.h"
#include "assets/TextFit.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>
#include <string>

namespace scicalc::art {
namespace {

bool Names(const PlacedText& placed, std::string_view part) {
    return placed.name.find(part) != std::string::npos;
}

const PlacedText* Find(const std::vector<PlacedText>& texts, std::string_view part) {
    for (const PlacedText& placed : texts)
        if (Names(placed, part))
            return &placed;
    return nullptr;
}

// A key left out of the check could be clipped without a word: every key's
// label is looked at in every state its pictures are drawn in.
TEST(TextFit, EveryKeyFaceIsCheckedInEveryState) {
    const std::vector<PlacedText> faces = KeyFaceTexts();
    EXPECT_EQ(faces.size(), std::size_t(kKeyCount * kKeyPictureStateCount));
    for (const KeySkin& key : kKeys) {
        int found = 0;
        for (const PlacedText& face : faces)
            found += Names(face, " of key " + std::string(key.Name) + ",");
        EXPECT_EQ(found, kKeyPictureStateCount) << key.Name;
    }
    for (const PlacedText& face : faces)
        EXPECT_TRUE(Fits(face)) << Refusal(face);
}

// The widest lettering on a key, "Rnd#", measured as drawn: at rest and,
// sunk one pixel, held.
TEST(TextFit, KeyFaceIsMeasuredWhereEachPictureDrawsIt) {
    const std::vector<PlacedText> faces = KeyFaceTexts();
    const PlacedText* rest = Find(faces, "\"Rnd#\" of key RanImg, at rest");
    const PlacedText* held = Find(faces, "\"Rnd#\" of key RanImg, held");
    ASSERT_TRUE(rest && held);
    const int width = BoldFont().textWidth("Rnd#");
    EXPECT_EQ(rest->needed.Width, width);
    EXPECT_EQ(rest->needed.Left, (kKeyWidth - width) / 2);
    EXPECT_EQ(held->needed.Left, rest->needed.Left + 1);
    EXPECT_EQ(held->needed.Top, rest->needed.Top + 1);
}

TEST(TextFit, AboutLinesNamePlateAndLabelLetteringFit) {
    const std::vector<PlacedText> about = AboutTexts();
    const PlacedText* tagline = Find(about, std::string(texts::kAboutTagline));
    const PlacedText* name = Find(about, std::string(texts::kProductName));
    ASSERT_TRUE(tagline && name);
    // Dot lettering: two picture pixels a letter pixel for the tagline.
    EXPECT_EQ(tagline->needed.Width, 2 * BoldFont().textWidth(texts::kAboutTagline));
    EXPECT_GT(name->needed.Width, tagline->needed.Width / 2);
    for (const PlacedText& placed : about)
        EXPECT_TRUE(Fits(placed)) << Refusal(placed);
    EXPECT_TRUE(Find(AssembledTexts(), std::string(texts::kDegreesCaption)));
    for (const PlacedText& placed : BackgroundTexts())
        EXPECT_TRUE(Fits(placed)) << Refusal(placed);
}

TEST(TextFit, ARefusalNamesTheTextAndBothSizes) {
    const PlacedText tooLong{
        "the About picture's tagline \"much longer\"", {327, 176, 640, 14}, {327, 164, 622, 82}};
    const PlacedText fitting{"the display's text \"0\"", {206, 38, 5, 7}, {15, 33, 196, 18}};
    EXPECT_TRUE(Fits(fitting));
    const std::vector<std::string> refusals = Refusals({fitting, tooLong});
    ASSERT_EQ(refusals.size(), 1u);
    for (const char* part : {"tagline \"much longer\"", "640 x 14", "622 x 82"})
        EXPECT_NE(refusals[0].find(part), std::string::npos) << refusals[0];
}

} // namespace
} // namespace scicalc::art
