#pragma once
// Export of a crossword picture to files: SVG (QSvgGenerator), PDF (QPdfWriter,
// one A4 page) and PNG (QImage). Each draws with CrosswordPainter.
//
// A file is written under a temporary name and renamed into place (QSaveFile),
// so a failed export leaves no half-written file and an existing file stays as
// it was. Each answers false with a reason in `error` when the file cannot be
// written. PNG needs a QGuiApplication; SVG and PDF do as well for their fonts.
// Call from the thread that runs the application.
#include "picture/CrosswordPainter.h"

#include <QString>

namespace bv {

// `cellSize` is in pixels for PNG and in SVG user units for SVG.
bool exportSvg(const CrosswordPicture& picture, const QString& path, const PaintOptions& options = {},
               double cellSize = 32, QString* error = nullptr);
bool exportPdf(const CrosswordPicture& picture, const QString& path, const PaintOptions& options = {},
               QString* error = nullptr);
bool exportPng(const CrosswordPicture& picture, const QString& path, const PaintOptions& options = {},
               int cellSize = 32, QString* error = nullptr);

}  // namespace bv
