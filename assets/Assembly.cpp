#include "assets/Assembly.h"

#include "assets/BackgroundArt.h"
#include "assets/ChromeIconArt.h"
#include "assets/Lettering.h"
#include "assets/PixelFont.h"

#include <QPainter>
#include <QPainterPath>

namespace scicalc::art {

const std::vector<KeyPlace>& KeyPlaces() {
    static const std::vector<KeyPlace> places = {
        {18, 15, 70},  {19, 55, 70},  {20, 95, 70},   {21, 135, 70},  {22, 175, 70},
        {23, 15, 95},  {24, 55, 95},  {25, 95, 95},   {26, 135, 95},  {27, 175, 95},
        {28, 15, 120}, {34, 55, 120}, {29, 95, 120},  {30, 135, 120}, {31, 175, 120},
        {17, 15, 145}, {35, 95, 145}, {36, 135, 145}, {37, 175, 145}, {7, 15, 170},
        {8, 55, 170},  {9, 95, 170},  {32, 135, 170}, {33, 175, 170}, {4, 15, 195},
        {5, 55, 195},  {6, 95, 195},  {12, 135, 195}, {13, 175, 195}, {1, 15, 220},
        {2, 55, 220},  {3, 95, 220},  {10, 135, 220}, {11, 175, 220}, {0, 15, 245},
        {15, 55, 245}, {16, 95, 245}, {14, 135, 245},
    };
    return places;
}

namespace {

// Draws picture at (x, y), leaving out its transparent colour, the colour of
// its bottom-left pixel, as the window does.
void DrawTransparent(QImage& target, const QImage& picture, int x, int y) {
    const QRgb clear = picture.pixel(0, picture.height() - 1);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (picture.pixel(px, py) != clear)
                target.setPixel(x + px, y + py, picture.pixel(px, py));
}

} // namespace

QImage AssembleCalculator(const QImage& background, const std::vector<QImage>& keyUpPictures,
                          const std::vector<QImage>& icons, const QColor& outside) {
    QImage face = background.convertToFormat(QImage::Format_RGB32);
    for (const KeyPlace& place : KeyPlaces())
        DrawTransparent(face, keyUpPictures[place.tag], place.left, place.top);
    // Icons in ChromeIcon order: close, minimise, About.
    DrawTransparent(face, icons[0], kIconLefts[2], kIconTop);
    DrawTransparent(face, icons[1], kIconLefts[1], kIconTop);
    DrawTransparent(face, icons[2], kIconLefts[0], kIconTop);

    QPainter p(&face);
    const Mask zero = BoldFont().render("0");
    DrawPixels(p, zero, 211 - zero.width(), 38, QColor(0, 255, 0));
    DrawPixels(p, BoldFont().render("D"), 80, 23, QColor(255, 0, 0));

    // The window's rounded outline.
    QPainterPath outsideShape;
    outsideShape.addRect(face.rect());
    QPainterPath window;
    window.addRoundedRect(QRectF(0, 0, face.width(), face.height()), 10, 10);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(outsideShape.subtracted(window), outside);
    p.end();
    return face;
}

} // namespace scicalc::art
