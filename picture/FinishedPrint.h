#pragma once
// FinishedPrint: the finished crossword (letters and clues) as files for print
// and for other programs.
//
// The puzzle shows every clue in its clue cell with its arrow and leaves the
// letter cells empty; the clues are set as one ClueLayout for the whole
// crossword (one condensed face, one size, hyphenated, never below 6 pt),
// computed for the cell the page gives the grid. The model's picture area
// prints as an empty framed box. PDF is vector output: the page furniture
// (title, author, number or date) above the grid, the grid as large as the
// page leaves room for, and the solution as magazines print it — the filled
// grid reduced to a quarter of the page or less, clue cells tinted, no clue
// text — on a page of its own or upside down at the foot of the puzzle page.
// SVG and PNG hold the puzzle (or the full-size solution) alone, drawn at the
// cell size of the PDF page so that every output breaks every clue the same
// way; PNG at print resolution (dpi). An SVG's size is its viewBox in
// millimetres, with room for the whole outer frame; its text is valid XML.
//
// printFinished is the one entry point for callers without Qt types (the
// command line): it draws every file its request names. Each file is written
// through TextFile::writeAtomic (a temporary file renamed into place), so a failure leaves no
// half-written file. Needs a QGuiApplication (fonts); call from its thread.
// Failure: false with a reason (UTF-8) in `error`; files written before the
// failing one stay.
#include "documents/Kpoint.h"
#include "documents/PageFurniture.h"
#include "picture/ClueLayout.h"
#include "picture/CrosswordPainter.h"

#include <QString>
#include <string>
#include <vector>

namespace bv {

struct PrintOptions {
    enum class Solution { None, OwnPage, SamePage };

    QString pageSize = QStringLiteral("A4");  // "A4", "A3", "A5", "Letter", "Legal", "Tabloid"
    double marginMm = 15;                     // every side
    bool solutionPage = false;                // PDF: the solution on a page of its own
    bool solutionSamePage = false;            // PDF: the solution upside down on the puzzle page
    bool solution = false;                    // SVG/PNG: draw the letters
    double cellMm = 0;                        // SVG/PNG: size of a cell; 0: the PDF page's
    int dpi = 300;                            // PNG
    QString title;                            // PDF title and heading ("Crucigrama" when empty)
    QString author;
    QString number;                           // number or date, as typed
    std::string language = "es";              // hyphenation patterns

    Solution solutionPlace() const {
        return solutionSamePage ? Solution::SamePage : solutionPage ? Solution::OwnPage : Solution::None;
    }
};

// False for a page size name it does not know.
bool pageSizeKnown(const QString& name);

// The printed side of a puzzle cell (points) on the page the options describe;
// 0 when the page or margins leave no room.
double puzzleCellPt(const CrosswordPicture& picture, const PrintOptions& options);
// The clues set for that cell.
ClueLayout layoutFor(const CrosswordPicture& picture, const PrintOptions& options);

bool printPdf(const CrosswordPicture& picture, const QString& path, const PrintOptions& options,
              QString* error = nullptr);
bool printSvg(const CrosswordPicture& picture, const QString& path, const PrintOptions& options,
              QString* error = nullptr);
bool printPng(const CrosswordPicture& picture, const QString& path, const PrintOptions& options,
              QString* error = nullptr);

struct FinishedFiles {
    std::string pdf, svg, png;  // "" for none
    std::string pageSize = "A4";
    double marginMm = 15;
    bool solutionPage = false;
    bool solutionSamePage = false;
    PageFurniture furniture;    // UTF-8
    std::string language = "es";
};

// A clue that does not fit its cell at the smallest size, for the report.
struct UnfitClue {
    std::string answer;  // UTF-8 letters of the answer it serves
    int column = 0;      // the answer's first cell, 1-based
    int row = 0;
    bool across = true;
    std::string clue;    // UTF-8
};

// `unfit` (when given) receives the clues that do not fit at 6 pt.
bool printFinished(const Kpoint& doc, const FinishedFiles& files, std::string* error = nullptr,
                   std::vector<UnfitClue>* unfit = nullptr);
// The same list for a picture and its layout.
std::vector<UnfitClue> unfitClues(const CrosswordPicture& picture, const ClueLayout& layout);

}  // namespace bv
