/*
 * Registers the picture options into a PictureRequest. writePictures then turns that request into
 * the drawing program's argument list and runs the program. A build without the helper gets a
 * version of writePictures that only reports an error and returns status 1.
 */
#include "cli/PictureOptions.h"

#include "cli/PictureHelper.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bv::cli {

void addPictureOptions(CLI::App& show, PictureRequest& r) {
    show.add_option("--svg", r.svg, "Write a picture of the crossword as SVG")->group("Pictures");
    show.add_option("--png", r.png, "Write a picture of the crossword as PNG")->group("Pictures");
    show.add_option("--pdf", r.pdf, "Write a picture of the crossword as PDF (one A4 page)")->group("Pictures");
    show.add_flag("--blank", r.blank, "Leave the letters out of the pictures (a crossword to solve)")->group("Pictures");
    // The size is checked here, before the helper runs, so an out-of-range size ends the parse.
    show.add_option("--cell", r.cellSize, "Cell size of the SVG and PNG pictures, in pixels (default 32)")
        ->check(CLI::Range(4, 400))
        ->group("Pictures");
}

#ifdef BV_HAVE_PICTURE_HELPER

int writePictures(const std::string& path, int languageNumber, const PictureRequest& r) {
    // Language and cell size are always passed, even when only a PDF is asked for.
    std::vector<std::string> args{"--language", std::to_string(languageNumber), "--cell", std::to_string(r.cellSize)};
    if (r.blank) args.emplace_back("--blank");
    // Only the formats that name a file are passed, always in the order SVG, PNG, PDF.
    for (const auto& [option, file] : {std::pair{"--svg", &r.svg}, std::pair{"--png", &r.png}, std::pair{"--pdf", &r.pdf}})
        if (!file->empty()) {
            args.emplace_back(option);
            args.push_back(*file);
        }
    // "--" ends the options, so a crossword path that starts with '-' is taken as the file.
    args.emplace_back("--");
    args.push_back(path);
    return runPictureHelper(args);
}

#else

// This version takes the same options but writes nothing, so commands behave the same in both
// builds apart from the error.
int writePictures(const std::string&, int, const PictureRequest&) {
    std::fprintf(stderr,
                 "brisvane-cli: this build draws no pictures (the picture library needs the Qt build, BRISVANE_GUI=ON)\n");
    return 1;
}

#endif

}  // namespace bv::cli
