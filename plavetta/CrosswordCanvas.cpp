/*
 * Draws the held crossword picture with CrosswordPainter inside a rectangle inset 12 pixels from
 * each widget edge, or word-wrapped text when it holds no picture. The canvas uses 1-based column
 * and row while the painter uses 0-based ones, so every hand-over converts: highlight cells and
 * cellCentre subtract one, and a click adds one before cellClicked is emitted. A new painter is
 * built from the picture for each paint, press or centre query. setPicture, clear and setHighlight
 * only store state and call update(), which schedules a repaint.
 */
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
    // The text is emptied so text() answers "" while a picture is shown; the highlight is kept and
    // stays until setHighlight or clear.
    text_.clear();
    update();
}

void CrosswordCanvas::clear(const QString& text) {
    // Dropping the picture also drops the highlight, so a later setPicture starts with no cells
    // marked.
    picture_.reset();
    highlight_.clear();
    text_ = text;
    update();
}

void CrosswordCanvas::setHighlight(std::vector<QPoint> cells) {
    highlight_ = std::move(cells);
    update();
}

// The inset applies on every side: a 420 by 420 widget paints into a 396 by 396 rectangle whose
// corner is at (12, 12).
QRectF CrosswordCanvas::area() const { return QRectF(rect()).adjusted(12, 12, -12, -12); }

QPoint CrosswordCanvas::cellCentre(int column, int row) const {
    // Without a picture there is no cell grid, so the default point (0, 0) is answered.
    if (!picture_) return {};
    return CrosswordPainter(*picture_).cellRect(area(), column - 1, row - 1).center().toPoint();
}

void CrosswordCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_) {
        p.drawText(area(), Qt::AlignCenter | Qt::TextWordWrap, text_);
        return;
    }
    // The highlight stored by setHighlight replaces any highlight in the options given to
    // setPicture; cell (3, 1) reaches the painter as (2, 0).
    PaintOptions options = options_;
    options.highlight.clear();
    for (const QPoint& cell : highlight_) options.highlight.emplace_back(cell.x() - 1, cell.y() - 1);
    CrosswordPainter(*picture_).paint(p, area(), options);
}

void CrosswordCanvas::mousePressEvent(QMouseEvent* event) {
    if (!picture_) return;
    const QPoint cell = CrosswordPainter(*picture_).cellAt(area(), event->position());
    // A negative column from cellAt means the press hit no cell, and nothing is emitted.
    if (cell.x() >= 0) Q_EMIT cellClicked(cell.x() + 1, cell.y() + 1);
}

}  // namespace bv
