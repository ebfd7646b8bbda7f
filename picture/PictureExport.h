#pragma once
// Export of a crossword picture to files: SVG (QSvgGenerator), PDF (QPdfWriter,
// one A4 page) and PNG (QImage). Each draws with CrosswordPainter.
//
// The picture is drawn into memory and its bytes handed to TextFile::writeAtomic,
// the programs' one safe-write path: a target that is no regular file (a
// device, a FIFO, a directory) is refused before drawing, a full disk is an
// error, and a failed export leaves no half-written file and an existing file
// as it was. Each answers false with the reason in `error` (the system's text,
// or the kind of the target) when the file cannot be written. PNG needs a QGuiApplication; SVG and PDF do as well for their fonts.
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
