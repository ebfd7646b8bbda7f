#include "plavetta/CrosswordCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace bv {

CrosswordCanvas::CrosswordCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe8, 0xe8, 0xe8));
    setPalette(pal);
}

void CrosswordCanvas::setPicture(const CrosswordPicture& picture, const PaintOptions& options) {
    picture_ = picture;
    options_ = options;
    text_.clear();
    update();
}

void CrosswordCanvas::clear(const QString& text) {
    picture_.reset();
    highlight_.clear();
    text_ = text;
    update();
}

void CrosswordCanvas::setHighlight(std::vector<QPoint> cells) {
    highlight_ = std::move(cells);
    update();
}

QRectF CrosswordCanvas::area() const { return QRectF(rect()).adjusted(12, 12, -12, -12); }

QPoint CrosswordCanvas::cellCentre(int column, int row) const {
    if (!picture_) return {};
    return CrosswordPainter(*picture_).cellRect(area(), column - 1, row - 1).center().toPoint();
}

void CrosswordCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_) {
        p.drawText(area(), Qt::AlignCenter | Qt::TextWordWrap, text_);
        return;
    }
    const CrosswordPainter painter(*picture_);
    painter.paint(p, area(), options_);
    QColor tint(0x33, 0x88, 0xff, 70);
    for (size_t i = 0; i < highlight_.size(); ++i) {
        const QRectF r = painter.cellRect(area(), highlight_[i].x() - 1, highlight_[i].y() - 1);
        p.fillRect(r, tint);
        if (i == 0) {
            QPen pen(QColor(0x22, 0x66, 0xdd));
            pen.setWidthF(2);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
    }
}

void CrosswordCanvas::mousePressEvent(QMouseEvent* event) {
    if (!picture_) return;
    const QPoint cell = CrosswordPainter(*picture_).cellAt(area(), event->position());
    if (cell.x() >= 0) Q_EMIT cellClicked(cell.x() + 1, cell.y() + 1);
}

}  // namespace bv
