// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowIcon.h"

#include "assets/AppIcon.h"
#include "ui/QtRelease.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <vector>

namespace scicalc {
namespace {

// Hands out the drawn pictures themselves. The icon serves the window
// system alone, which wants the drawn sizes and scales them itself: Qt's
// own engine would, at a device pixel ratio above 1, hand it each size
// resampled to its size times the ratio instead. The pixmaps keep the
// pictures' straight alpha, so the soft edges reach the window system as
// drawn rather than rounded through premultiplied alpha.
class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine() {
        for (int size : art::kAppIconSizes)
            pictures_.push_back(art::DrawAppIcon(size));
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("scicalc_drawn"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QImage& picture : pictures_)
            sizes.push_back(picture.size());
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(PictureFor(qMin(size.width(), size.height())),
                                  Qt::NoFormatConversion);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize logical = qt_release::kIconEngineAskedInLogicalPixels
                                  ? size
                                  : (QSizeF(size) / qMax(scale, qreal(1))).toSize();
        return pixmap(logical, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawImage(rect, PictureFor(qMin(rect.width(), rect.height())));
    }

private:
    // The picture drawn at side, or else the next larger one (the largest
    // if none is) made smaller to side.
    QImage PictureFor(int side) const {
        if (side <= 0)
            return QImage();
        const QImage* best = &pictures_.back();
        for (const QImage& picture : pictures_)
            if (picture.width() >= side) {
                best = &picture;
                break;
            }
        if (best->width() == side)
            return *best;
        return best->scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    std::vector<QImage> pictures_; // in the order of kAppIconSizes, smallest first
};

// Drawing every size and handing it to the X server takes a few
// milliseconds, a quarter of the time from start to the first frame; the
// icon is therefore set just after the first window's first paint, which
// no window manager or user can tell from its being there at once. Windows
// made later (the boxes, the About window) are made with it.
class SetAfterFirstPaint : public QObject {
public:
    SetAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            qApp->removeEventFilter(this);
            // Queued: runs once the paint has reached the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::setWindowIcon(ProgramIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool done_ = false;
};

} // namespace

QIcon ProgramIcon() {
    static const QIcon icon(new DrawnIconEngine);
    return icon;
}

void SetProgramIcon() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new SetAfterFirstPaint; // deletes itself once it has set the icon
}

} // namespace scicalc
