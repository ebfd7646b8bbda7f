#pragma once
// CrosswordPainter: draws a crossword (a CrosswordPicture) onto any QPainter —
// a widget, an image, an SVG generator or a PDF writer. Clue cells are filled
// black, letter cells white with their letter centred, every cell framed by a
// thin line. The grid keeps square cells and is centred in the target.
//
// The painter copies the picture it is given and owns nothing else; paint()
// leaves the QPainter's state as it found it. Use it from the thread that owns
// the paint device (QPainter's own rule).
#include "picture/CrosswordPicture.h"

#include <QColor>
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

private:
    CrosswordPicture picture_;
};

}  // namespace bv
