#pragma once
// CrosswordExport: pictures of a crossword for files — SVG (QSvgGenerator),
// PDF (QPdfWriter, one A4 page) and PNG (QImage). Clue cells are filled, letter
// cells white with their letter centred; with `letters` off the letter cells
// stay empty (a crossword to solve).
//
// An ExportGrid is a plain value made from a basic crossword file or a
// crossword document. Each export writes through QSaveFile, so a failure leaves
// no half-written file and an existing file as it was; it answers false with a
// reason (UTF-8) in `error`. Drawing needs a QGuiApplication (fonts); call from
// the thread that runs it.
#include "documents/Kpoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct ExportGrid {
    int width = 0;
    int height = 0;
    // Row by row: '#' for a clue cell, 0 or ' ' for an empty letter cell,
    // otherwise the letter (Windows-1252).
    std::vector<char> cells;

    char at(int col, int row) const { return cells[static_cast<size_t>(row * width + col)]; }

    static ExportGrid fromDocument(const Kpoint& doc);
    // A basic crossword file's bytes ("w\th" and one row per line); nullopt
    // with a reason when they are not one.
    static std::optional<ExportGrid> fromBasicText(std::string_view bytes, std::string* error = nullptr);
};

struct ExportStyle {
    bool letters = true;
    int cellSize = 32;  // pixels (PNG) or user units (SVG)
};

bool exportCrosswordSvg(const ExportGrid& grid, const std::string& path, const ExportStyle& style,
                        std::string* error = nullptr);
bool exportCrosswordPng(const ExportGrid& grid, const std::string& path, const ExportStyle& style,
                        std::string* error = nullptr);
bool exportCrosswordPdf(const ExportGrid& grid, const std::string& path, const ExportStyle& style,
                        std::string* error = nullptr);

}  // namespace bv
