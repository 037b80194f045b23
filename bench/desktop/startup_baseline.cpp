// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the calculator's start-up: a bare frameless Qt Widgets
// window of the calculator's size holding as many picture labels as it has
// keys, laid out on the same grid (BaselineLabels.h). No engine, no JPEG,
// no text: what Qt itself costs to put such a window on screen.
//   startup_baseline --text   the same with one line of text as well, in
//                             Qt's default font: what Qt costs a window
//                             that shows any text at all, as its first text
//                             reads the system's font configuration.

#include "bench/desktop/BaselineLabels.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(226, 304);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    window.setPalette(palette);

    // The calculator leaves a cell of the grid empty and gives its equals
    // key two; the count of labels is what matters here.
    for (int i = 0; i < scicalc::baseline::kLabels; ++i) {
        const scicalc::Place place = scicalc::baseline::LabelPlace(i);
        QImage picture(place.Width, place.Height, QImage::Format_RGB888);
        // The last label is magenta: the probe waits for it, since the
        // window is painted in one frame and it is the last to be painted.
        picture.fill(i == scicalc::baseline::kLabels - 1 ? QColor(255, 0, 255)
                                                         : QColor(192, 192, 192));
        auto* label = new QLabel(&window);
        label->setPixmap(QPixmap::fromImage(picture));
        label->setGeometry(place.Left, place.Top, place.Width, place.Height);
    }

    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* text = new QLabel("0.", &window);
        text->setGeometry(8, 8, 200, 20);
    }

    window.show();
    return app.exec();
}
