#pragma once
// CrosswordPainter: the one painter of a crossword grid. It draws a crossword
// (a CrosswordPicture) onto any QPainter — the desktop program's grid view, the
// designer's canvas, an image, an SVG generator or a PDF writer.
//
// Where the cells lie is a GridGeometry: the origin (top-left corner of the
// first cell) and the column and row steps. paint(painter, target, options)
// fits the grid into a rectangle (square cells, centred); paint(painter,
// geometry, options) draws at the geometry it is given (the grid view keeps its
// own, in whole pixels).
//
// How it looks is a PaintOptions record. The default is the pictures' look:
// clue cells filled black, letter cells white with their letter centred in a
// bold face, every cell framed by a thin smoothed line. gridView() is the
// desktop view's look: clue cells as black discs, letters in a face whose
// character cell is the row step placed by the black-box centring rule, one-
// pixel lines only where a cell has its border (a gap where it has none), a red
// three-pixel outer frame and the yellow cursor cell.
//
// The layers, bottom to top: cell backgrounds (and their frames, in the
// pictures' look), the cursor cell, clue marks, letters and clue texts, the
// border lines, the outer frame, the highlighted cells.
//
// With `clues` on, a clue cell that serves answers is drawn light instead,
// holding its clue text as `clueLayout` sets it (one condensed face, one size
// for the crossword, hyphenated; see ClueLayout), with a small arrow from
// its edge into the first cell of the answer it serves; a cell serving two is split, the across clue in its
// upper half. Without a layout the painter sets the clues itself for a cell
// of about a centimetre. A served answer whose clue is empty is tinted
// `missingColor` when that colour is valid (the designer marks unclued
// answers this way), one whose clue does not fit `unfitColor`.
//
// With `pictureBoxes` on, each picture area of the model (a block of clue
// cells serving nothing, see CrosswordPicture::pictureAreas) is drawn as one
// empty box with a frame: the place for the art.
//
// The painter copies the picture it is given and owns nothing else; paint()
// leaves the QPainter's state as it found it. Use it from the thread that owns
// the paint device (QPainter's own rule).
#include "picture/ClueLayout.h"
#include "picture/CrosswordPicture.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace bv {

// Where the cells of a grid lie in the painter's coordinates.
struct GridGeometry {
    QPointF origin;  // top-left corner of cell (0, 0)
    double colStep = 0;  // cell width
    double rowStep = 0;  // cell height

    // The rectangle of cell (col, row), 0-based.
    QRectF cellRect(int col, int row) const {
        return QRectF(origin.x() + col * colStep, origin.y() + row * rowStep, colStep, rowStep);
    }
};

struct PaintOptions {
    // What marks a clue cell: the whole cell filled with clueColor, or a disc
    // of clueColor two thirds of the row step wide (rounded down to an even
    // number of pixels) at the cell's centre on a cell-coloured ground.
    enum class ClueMark { Fill, Disc };
    // How letters are set: Print is a bold face 0.62 of the cell high, centred;
    // CellHeight is `letterFont` (cellHeightFont of the row step when unset) with
    // its baseline one ascent below the cell's top and its left offset by
    // letterOffset — the grid view's rule.
    enum class LetterFace { Print, CellHeight };
    // Lines: a smoothed frame around every cell, a twenty-eighth of the cell
    // wide; or one-pixel lines between cells only where the cell left of (above)
    // the line has its right (bottom) border, the outside left to the frame.
    enum class Lines { CellFrames, Borders };

    bool letters = true;  // false draws the empty grid (a model's picture)
    QColor clueColor = Qt::black;
    QColor cellColor = Qt::white;  // Qt::transparent leaves the ground as it is
    QColor lineColor = Qt::black;
    QColor letterColor = Qt::black;
    bool clues = false;
    QColor clueCellColor = QColor(0xf2, 0xf2, 0xf2);
    QColor clueTextColor = Qt::black;
    QColor missingColor = QColor();  // invalid: not marked
    QColor unfitColor = QColor();    // invalid: not marked
    // How the clues are set; null: set by the painter for a cell of 28 pt.
    std::shared_ptr<const ClueLayout> clueLayout{};
    bool pictureBoxes = false;

    ClueMark clueMark = ClueMark::Fill;
    LetterFace letterFace = LetterFace::Print;
    std::optional<QFont> letterFont{};  // CellHeight: the face to use
    Lines lines = Lines::CellFrames;
    bool smooth = true;  // antialiased cells, lines and letters (discs always are)
    // Width of the cell frames (CellFrames) as a fraction of the cell.
    double lineWidth = 1.0 / 28;
    // The outer frame, three pixels wide and centred on the grid's edge; an
    // invalid colour draws none.
    QColor frameColor = QColor();
    // The cursor cell (0-based; negative: none), filled with cursorColor under
    // its letter, one pixel clear of the lines left and right of it. It is a
    // row step wide, so it stays square.
    QPoint cursor{-1, -1};
    QColor cursorColor = QColor(255, 255, 0);
    // Cells (0-based) tinted highlightColor over everything else; the first is
    // also outlined in highlightEdge (the designer's selected answer, its clue
    // cell first).
    std::vector<QPoint> highlight{};
    QColor highlightColor = QColor(0x33, 0x88, 0xff, 70);
    QColor highlightEdge = QColor(0x22, 0x66, 0xdd);

    // The desktop grid view's look (see above); the caller sets the cursor.
    static PaintOptions gridView();
};

class CrosswordPainter {
public:
    explicit CrosswordPainter(CrosswordPicture picture) : picture_(std::move(picture)) {}

    const CrosswordPicture& picture() const { return picture_; }

    // The geometry of the grid fitted into `target`: square cells, centred.
    // Zero steps when the picture or the target is empty.
    GridGeometry fit(const QRectF& target) const;
    // The area the grid takes inside `target` (square cells, centred).
    QRectF gridRect(const QRectF& target) const;
    void paint(QPainter& painter, const QRectF& target, const PaintOptions& options = {}) const;
    // Draws at `geometry`; nothing when a step is not positive.
    void paint(QPainter& painter, const GridGeometry& geometry, const PaintOptions& options = {}) const;
    // The size of the whole grid at `cellSize` units per cell.
    QSizeF sizeFor(double cellSize) const;
    // The rectangle of cell (col, row), 0-based, in a grid drawn in `target`.
    QRectF cellRect(const QRectF& target, int col, int row) const;
    // The cell (0-based) under `point`, or (-1, -1).
    QPoint cellAt(const QRectF& target, const QPointF& point) const;

    // The grid view's letter face for a row step: a proportional sans-serif
    // face whose character cell (ascent + descent) is rowStep pixels high.
    static QFont cellHeightFont(int rowStep);
    // Left offset of a letter inside its cell by the black-box centring rule.
    static int letterOffset(int rowStep, int maxWidth, int blackBoxWidth);
    // Width of a clue disc for a row step.
    static int discDiameter(int rowStep) { return 2 * (rowStep / 3); }

private:
    void paintClueCell(QPainter& painter, const QRectF& r, int col, int row, const CrosswordPicture::Cell& c,
                       const PaintOptions& options, const QPen& pen, const ClueLayout& layout) const;
    void paintLetters(QPainter& painter, const GridGeometry& g, const PaintOptions& options) const;
    void paintBorders(QPainter& painter, const GridGeometry& g, const PaintOptions& options) const;

    CrosswordPicture picture_;
};

}  // namespace bv
