#pragma once
// CrosswordPainter: draws a crossword (a CrosswordPicture) onto any QPainter —
// a widget, an image, an SVG generator or a PDF writer. Clue cells are filled
// black, letter cells white with their letter centred, every cell framed by a
// thin line. The grid keeps square cells and is centred in the target.
//
// With `clues` on, a clue cell that serves answers is drawn light instead,
// holding its clue text wrapped and shrunk to fit, with a small arrow toward
// the answer it serves; a cell serving two is split, the across clue in its
// upper half. A served answer whose clue is empty is tinted `missingColor`
// when that colour is valid (the designer marks unclued answers this way).
//
// The painter copies the picture it is given and owns nothing else; paint()
// leaves the QPainter's state as it found it. Use it from the thread that owns
// the paint device (QPainter's own rule).
#include "picture/CrosswordPicture.h"

#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace bv {

struct PaintOptions {
    bool letters = true;  // false draws the empty grid (a model's picture)
    QColor clueColor = Qt::black;
    QColor cellColor = Qt::white;
    QColor lineColor = Qt::black;
    QColor letterColor = Qt::black;
    bool clues = false;
    QColor clueCellColor = QColor(0xf2, 0xf2, 0xf2);
    QColor clueTextColor = Qt::black;
    QColor missingColor = QColor();  // invalid: not marked
};

class CrosswordPainter {
public:
    explicit CrosswordPainter(CrosswordPicture picture) : picture_(std::move(picture)) {}

    const CrosswordPicture& picture() const { return picture_; }

    // The area the grid takes inside `target` (square cells, centred).
    QRectF gridRect(const QRectF& target) const;
    void paint(QPainter& painter, const QRectF& target, const PaintOptions& options = {}) const;
    // The size of the whole grid at `cellSize` units per cell.
    QSizeF sizeFor(double cellSize) const;
    // The rectangle of cell (col, row), 0-based, in a grid drawn in `target`.
    QRectF cellRect(const QRectF& target, int col, int row) const;
    // The cell (0-based) under `point`, or (-1, -1).
    QPoint cellAt(const QRectF& target, const QPointF& point) const;

private:
    void paintClueCell(QPainter& painter, const QRectF& r, const CrosswordPicture::Cell& c,
                       const PaintOptions& options, const QPen& pen) const;

    CrosswordPicture picture_;
};

}  // namespace bv
