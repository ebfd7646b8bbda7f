#include "plavetta/CrosswordCanvas.h"

#include <QPainter>

namespace bv {

CrosswordCanvas::CrosswordCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe8, 0xe8, 0xe8));
    setPalette(pal);
}

void CrosswordCanvas::setPicture(const CrosswordPicture& picture) {
    picture_ = picture;
    text_.clear();
    update();
}

void CrosswordCanvas::clear(const QString& text) {
    picture_.reset();
    text_ = text;
    update();
}

void CrosswordCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
    if (picture_) {
        CrosswordPainter(*picture_).paint(p, area);
    } else {
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
    }
}

}  // namespace bv
