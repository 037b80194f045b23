// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoxFrame.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace scicalc {
namespace {

constexpr int kBorder = 1;
constexpr int kCaptionIndent = 8;

class OwnFrame : public QObject {
public:
    explicit OwnFrame(QDialog* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            // The content's parts are children and paint after this; the
            // frame lies in the margins they leave free.
            Paint();
            return false;
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            // A title bar moves its window with the left button, as the
            // compositors' own do; another button's move might not end.
            if (press->button() == Qt::LeftButton &&
                press->position().y() < kBorder + kBoxCaptionHeight && box_->windowHandle()) {
                box_->windowHandle()->startSystemMove();
                return true;
            }
            return false;
        }
        case QEvent::WindowTitleChange:
            box_->update();
            return false;
        default:
            return false;
        }
    }

private:
    void Paint() {
        QPainter painter(box_);
        const QPalette& colours = box_->palette();
        const QRect whole = box_->rect();
        const QRect caption(kBorder, kBorder, whole.width() - 2 * kBorder, kBoxCaptionHeight);
        painter.fillRect(caption, colours.color(QPalette::Highlight));
        QFont font = box_->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(caption.adjusted(kCaptionIndent, 0, -kCaptionIndent, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(box_->windowTitle(), Qt::ElideRight,
                                                          caption.width() - 2 * kCaptionIndent));
        painter.setPen(colours.color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(whole.adjusted(0, 0, -1, -1));
    }

    QDialog* box_;
};

} // namespace

void GiveOwnFrame(QDialog* box) {
    box->setWindowFlags(box->windowFlags() | Qt::FramelessWindowHint);
    // The widget's own margins, not its layout's: a message box rebuilds its
    // layout when its content changes, and the layout always fills what the
    // margins leave.
    box->setContentsMargins(kBorder, kBorder + kBoxCaptionHeight, kBorder, kBorder);
    new OwnFrame(box);
}

} // namespace scicalc
