#pragma once
// Pictures of crosswords from `brisvane-cli show`: --svg, --png and --pdf write
// a basic crossword or a crossword file (.ktd) drawn as the grid view draws it
// (clue cells filled, letters in their cells); --blank leaves the letters out,
// for solving. The drawing and the file writing are the shared picture library's
// (picture/), run in the drawing program (PictureHelper), so that this program
// never loads Qt; this file only parses the options.
//
// Without the picture library (a build with BRISVANE_GUI=OFF) the options are
// still accepted and answered with a clear error. Each picture file is written
// whole or not at all; a failure is reported on stderr and gives exit status 1.
// Runs on the main thread.
#include <CLI/CLI.hpp>

#include <string>

namespace bv::cli {

struct PictureRequest {
    std::string svg, png, pdf;
    bool blank = false;
    int cellSize = 32;
    bool wanted() const { return !svg.empty() || !png.empty() || !pdf.empty(); }
};

void addPictureOptions(CLI::App& show, PictureRequest& request);

// Draws the crossword in `path` (a basic crossword file or a .ktd read with the
// letters of `languageNumber`) into every file `request` names. Answers the
// process exit status: 0 when every file was written.
int writePictures(const std::string& path, int languageNumber, const PictureRequest& request);

}  // namespace bv::cli
