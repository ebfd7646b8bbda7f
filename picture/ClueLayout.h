#pragma once
// ClueLayout: how the clues of a crossword are set for print — one condensed
// face (DejaVu Sans Condensed), one size for the whole crossword, words broken
// by the language's hyphenation patterns.
//
// The size is the largest, from `maxPt` down to `minPt` in tenths of a point,
// at which every clue fits the part of its clue cell it is set in (the whole
// cell, or its upper or lower half in a cell serving two answers), clear of
// the cell's padding. A clue that does not fit even at `minPt`
// (a word too wide for the cell that the patterns cannot break small enough,
// or too many lines) is set at `minPt` anyway, cut at its part's edge when
// drawn, and listed in `unfit`; the other clues keep the common size, so one
// clue the editor must shorten does not shrink the rest.
//
// Everything is measured in points against the cell's printed side
// (`cellPt`); drawing scales the same lines to any cell size, so the PDF, the
// SVG, the PNG and the designer's screen break every clue the same way and
// keep its size in proportion to the cell.
//
// Control characters and characters XML cannot carry are dropped from the
// clue text before it is set. A plain value once computed; compute() needs a
// QGuiApplication (fonts) and runs on its thread.
#include "lexicon/Hyphenator.h"
#include "picture/CrosswordPicture.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace bv {

struct ClueLayoutOptions {
    double cellPt = 28;  // the printed side of a cell
    double minPt = 6;
    double maxPt = 8;
    // Hyphenation language (see Hyphenator::forLanguage); "" sets no hyphens.
    std::string language = "es";
};

// One clue as set: its cell (0-based), its direction and its lines.
struct SetClue {
    int col = 0;
    int row = 0;
    bool across = true;
    QString text;       // the clue as set (control characters dropped)
    QStringList lines;  // at the layout's size (or minPt when it does not fit)
    bool fits = true;
    double fitPt = 0;   // the largest size at which it fits alone; 0: none >= minPt
};

struct ClueLayout {
    double pt = 0;        // the one clue size of the crossword
    double cellPt = 28;
    double minPt = 6;
    std::vector<SetClue> clues;  // every clue cell part with text, in reading order
    std::vector<size_t> unfit;   // indexes into `clues`

    static ClueLayout compute(const CrosswordPicture& picture, const ClueLayoutOptions& options = {});

    // The clue set in cell (col, row) for the answer across or down; null if none.
    const SetClue* find(int col, int row, bool across) const;
    // Does every clue of the crossword fit?
    bool allFit() const { return unfit.empty(); }

    // The face clues are set in: DejaVu Sans Condensed, at a reference pixel
    // size of kReferencePx (sizes are scaled from it).
    static QFont face();
    static constexpr int kReferencePx = 100;

    // Geometry of a clue part inside its cell, as fractions of the cell side.
    // The arrow stands outside the clue cell, in the edge of the answer's
    // first letter cell, so the whole part holds text.
    static constexpr double kPad = 0.02;
    static constexpr double kArrow = 0.12;
    static constexpr double kLeading = 1.0;  // line height in em: set solid, as magazines do

    // The arrow's length as a fraction of the cell: kArrow, at most 3.5 pt.
    double arrowFraction() const { return std::min(kArrow, 3.5 / cellPt); }

    // The text box of a part: the whole part less the padding.
    static QRectF textBox(const QRectF& part, bool across);

    // Draws a set clue into `box` of a cell `cellSide` device units wide:
    // its lines centred, at the layout's size scaled to the cell.
    void draw(QPainter& painter, const QRectF& box, double cellSide, const SetClue& clue) const;
    // The size the clue is drawn at: the layout's, or minPt when it does not fit.
    double sizeOf(const SetClue& clue) const { return clue.fits ? pt : minPt; }
};

// The clue text with control characters and non-characters removed (what
// every output sets and what an SVG can carry).
QString printableText(const QString& text);

}  // namespace bv
