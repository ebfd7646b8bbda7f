#pragma once
// FinishedPrint: the finished crossword (letters and clues) as files for print
// and for other programs.
//
// The puzzle shows every clue in its clue cell with its arrow and leaves the
// letter cells empty; the solution shows the letters as well. PDF is vector
// output, one page for the puzzle and, when asked, one for the solution, on
// the page size and margins chosen, the grid as large as fits. SVG and PNG
// hold the puzzle (or the solution) alone; PNG is drawn at print resolution
// (dpi), a cell being `cellMm` millimetres.
//
// printFinished is the one entry point for callers without Qt types (the
// command line): it draws every file its request names. Each file is written
// through TextFile::writeAtomic (a temporary file renamed into place), so a failure leaves no
// half-written file. Needs a QGuiApplication (fonts); call from its thread.
// Failure: false with a reason (UTF-8) in `error`; files written before the
// failing one stay.
#include "documents/Kpoint.h"
#include "picture/CrosswordPainter.h"

#include <QString>
#include <string>

namespace bv {

struct PrintOptions {
    QString pageSize = QStringLiteral("A4");  // "A4", "A3", "A5", "Letter", "Legal", "Tabloid"
    double marginMm = 15;                     // every side
    bool solutionPage = false;                // PDF: a second page with the letters
    bool solution = false;                    // SVG/PNG: draw the letters
    double cellMm = 12;                       // SVG/PNG: size of a cell
    int dpi = 300;                            // PNG
    QString title;                            // PDF title and heading
};

// False for a page size name it does not know.
bool pageSizeKnown(const QString& name);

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
    std::string title;  // UTF-8
};

bool printFinished(const Kpoint& doc, const FinishedFiles& files, std::string* error = nullptr);

}  // namespace bv
