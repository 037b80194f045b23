// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the calculator's start-up: a bare frameless Qt Widgets
// window of the calculator's size holding as many picture labels as it has
// keys, laid out on the same grid. No engine, no JPEG, no text: what Qt
// itself costs to put such a window on screen.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int kColumns[] = {15, 55, 95, 135, 175};
constexpr int kRows[] = {70, 95, 120, 145, 170, 195, 220, 245};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(226, 304);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    window.setPalette(palette);

    // 38 labels on the keypad's grid (the calculator leaves one cell empty
    // and gives the last key two cells; the count is what matters here).
    int made = 0;
    for (int top : kRows) {
        for (int left : kColumns) {
            if (made == 38)
                break;
            QImage picture(30, 20, QImage::Format_RGB888);
            // The last label is magenta: the probe waits for it, since the
            // window is painted in one frame and it is the last to be painted.
            picture.fill(made == 37 ? QColor(255, 0, 255) : QColor(192, 192, 192));
            auto* label = new QLabel(&window);
            label->setPixmap(QPixmap::fromImage(picture));
            label->setGeometry(left, top, 30, 20);
            ++made;
        }
    }

    window.show();
    return app.exec();
}
