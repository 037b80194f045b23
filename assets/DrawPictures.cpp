// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing program: draws every picture of the calculator and writes it
// as C++ source for the program to embed, plus a contact sheet and the
// assembled pictures for people to look at, and the application icon at
// every size for the desktop.
//
//   scicalc_draw_pictures <source dir> <preview dir>

#include "assets/AboutArt.h"
#include "assets/AppIcon.h"
#include "assets/Assembly.h"
#include "assets/BackgroundArt.h"
#include "assets/ChromeIconArt.h"
#include "assets/ContactSheet.h"
#include "assets/JpegWriter.h"
#include "assets/KeyArt.h"
#include "assets/KeyLabels.h"
#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/SourceWriter.h"
#include "assets/TextFit.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace scicalc;
using namespace scicalc::art;

namespace {

// Works straight through in main: the keys and the background come first, the icons are drawn over
// squares cut from that background, and the calculator is assembled from all three. The about
// picture needs that assembled calculator, so these steps cannot change places. Only when every
// embedded picture is ready are the C++ sources written to the first directory, and the PNG and
// JPEG previews to the second.
void SaveBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A picture that cannot be written ends the program with status 1, so the ones after it are not
// attempted.
void SaveImage(const QImage& image, const std::string& path) {
    if (!image.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source dir> <preview dir>\n", argv[0]);
        return 2;
    }
    const std::string sources = argv[1], previews = argv[2];

    // A text that does not fit its place would be clipped or run into its
    // neighbours without a word; nothing is drawn then, and the build stops.
    std::vector<PlacedText> texts = AboutTexts();
    for (std::vector<PlacedText> more : {BackgroundTexts(), KeyFaceTexts(), AssembledTexts()})
        texts.insert(texts.end(), more.begin(), more.end());
    if (const std::vector<std::string> refusals = Refusals(texts); !refusals.empty()) {
        for (const std::string& refusal : refusals)
            std::fprintf(stderr, "%s: %s\n", argv[0], refusal.c_str());
        return 1;
    }

    std::vector<NamedPicture> keys;
    std::vector<QImage> upPictures;
    for (int tag = 0; tag < kKeyCount; ++tag) {
        for (KeyPictureState state : kKeyPictureStates)
            keys.push_back({KeyPictureNumber(tag, state), DrawKey(tag, state)});
        upPictures.push_back(DrawKey(tag, KeyPictureState::AtRest));
    }

    const QImage background = DrawBackground();
    auto matteAt = [&](int left) { return background.copy(left, kIconTop, kIconSize, kIconSize); };
    // ChromeIcon order: close, minimise, About.
    const std::vector<QImage> icons = {
        DrawChromeIcon(IconMark::Cross, matteAt(kCloseIcon.Left)),
        DrawChromeIcon(IconMark::Dash, matteAt(kMinimizeIcon.Left)),
        DrawChromeIcon(IconMark::Exclamation, matteAt(kAboutIcon.Left)),
    };

    const QImage assembled = AssembleCalculator(background, upPictures, icons, Qt::white);
    const QImage about = DrawAbout(assembled);

    const auto backgroundJpeg = EncodeJpeg(background, JpegKind::Progressive, 94);
    const auto aboutJpeg = EncodeJpeg(about, JpegKind::Baseline, 90);

    WriteKeyPictures(sources + "/key_pictures.cpp", keys);
    WriteChromeIcons(sources + "/chrome_icons.cpp", icons);
    WriteJpegPictures(sources + "/jpeg_pictures.cpp", backgroundJpeg, aboutJpeg);

    SaveImage(DrawContactSheet(
                  keys, background,
                  AssembleCalculator(background, upPictures, icons, QColor(58, 60, 66)), icons),
              previews + "/contact_sheet.png");
    SaveBytes(previews + "/background.jpg", backgroundJpeg);
    SaveBytes(previews + "/about.jpg", aboutJpeg);
    for (int size : kAppIconSizes)
        SaveImage(DrawAppIcon(size), previews + "/app_icon_" + std::to_string(size) + ".png");
    return 0;
}
