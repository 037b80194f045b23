// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Lettering.h"

namespace scicalc::art {

// Both functions paint only a mask's set pixels and leave the rest of the picture as it was:
// DrawPixels as touching unit squares, DrawDots as separate rounded dots, pitch apart.
void DrawPixels(QPainter& painter, const Mask& mask, int x, int y, const QColor& colour) {
    for (int my = 0; my < mask.height(); ++my)
        for (int mx = 0; mx < mask.width(); ++mx)
            if (mask.at(mx, my))
                painter.fillRect(x + mx, y + my, 1, 1, colour);
}

void DrawDots(QPainter& painter, const Mask& mask, double x, double y, double pitch,
              const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // At pitch 10 a dot is 8.4 wide and inset 0.8, so neighbours stay 1.6 apart.
    const double dot = pitch * 0.84;
    const double inset = (pitch - dot) / 2;
    for (int my = 0; my < mask.height(); ++my)
        for (int mx = 0; mx < mask.width(); ++mx)
            if (mask.at(mx, my))
                painter.drawRoundedRect(
                    QRectF(x + mx * pitch + inset, y + my * pitch + inset, dot, dot), dot * 0.3,
                    dot * 0.3);
    painter.restore();
}

} // namespace scicalc::art
