// brisvane-picture: draws a crossword into picture files. The command line
// programs run it to draw (cli/PictureHelper), so that they themselves never
// load the Qt libraries drawing needs: a build or dictionary command maps none
// of them. Not meant to be run by hand, though it can be:
//
//   brisvane-picture [--language N] [--blank] [--cell PIXELS]
//                    [--svg FILE] [--png FILE] [--pdf FILE] INPUT
//   brisvane-picture --finished [--quiet] [--page NAME] [--margin MM]
//                    [--solution page|same] [--title TEXT] [--author TEXT]
//                    [--number TEXT] [--hyphenation LANGUAGE]
//                    [--svg FILE] [--png FILE] [--pdf FILE] KTD
//
// The second form prints a finished crossword file (letters and clues) for
// print, as `brisvane-cli finish` asks: clues in their cells with arrows, set
// at one size (see FinishedPrint), PDF on the page and margins named with its
// furniture, the solution on a page of its own or upside down on the puzzle
// page. A clue that does not fit its cell at the smallest size is listed on
// stderr ("clue does not fit: WORD (C,R across): clue") and the exit status is
// 3 — the files are written all the same.
//
// INPUT is a basic crossword file or a crossword file (.ktd, read with the
// letters of language N, default 9). Every file named is drawn as the grid view
// draws it ("wrote FILE (W x H)" on stdout for each); --blank leaves the letters
// out. Each picture file is written whole or not at all. Exit status: 0 when
// every file was written, 1 when one was not or the input is no crossword,
// 2 for a command line it does not understand. Messages go to stderr with the
// prefix "brisvane-cli: ", as the user sees them from the command that ran it.
#include "dictionary/Language.h"
#include "documents/Kpoint.h"
#include "picture/CrosswordPicture.h"
#include "picture/FinishedPrint.h"
#include "picture/PictureExport.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bv {
namespace {

struct Request {
    std::string input, svg, png, pdf;
    int language = 9;
    bool blank = false;
    int cellSize = 32;
    // --finished: the print of a finished crossword file.
    bool finished = false;
    std::string page = "A4", title, author, number, hyphenation = "es";
    double margin = 15;
    bool solution = false;
    bool solutionSame = false;
    bool quiet = false;  // no "wrote" lines
};

// The crossword as the picture library sees it, or nullopt with a message printed.
std::optional<CrosswordPicture> readPicture(const std::string& path, int languageNumber) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        std::fprintf(stderr, "brisvane-cli: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    // A crossword file's rows open with BEGIN; anything else must be a basic
    // crossword, and one that is cut short is refused rather than guessed at.
    const auto lines = TextFile::splitLines(bytes);
    if (lines.size() < 2 || lines[1].rfind("BEGIN", 0) != 0) {
        std::string error;
        auto p = CrosswordPicture::fromBasicText(bytes, &error);
        if (!p) std::fprintf(stderr, "brisvane-cli: %s is no basic crossword: %s\n", path.c_str(), error.c_str());
        return p;
    }
    // A .ktd: its letters are those of the language, as `show` prints them.
    ScriptedHost quiet;
    Language language;
    language.setLanguage(languageNumber, quiet);
    Kpoint doc;
    if (!doc.readCrosswordText(bytes, quiet, [&](unsigned char b) { return language.isLetter(b); })) {
        std::fprintf(stderr, "brisvane-cli: %s is no readable crossword file\n", path.c_str());
        return std::nullopt;
    }
    return CrosswordPicture::fromDocument(doc);
}

// Qt's warnings about its own environment (no XDG_RUNTIME_DIR for root, a
// font substituted) are not the user's business on a command line: whether a
// picture was written is checked on every file. Critical messages still show.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "brisvane-cli: %s\n", text.toLocal8Bit().constData());
}

// A whole number in [lo, hi], or nullopt.
std::optional<int> number(const char* text, int lo, int hi) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<Request> parse(int argc, char** argv) {
    Request r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--blank") {
            r.blank = true;
        } else if ((a == "--svg" || a == "--png" || a == "--pdf") && hasValue) {
            (a == "--svg" ? r.svg : a == "--png" ? r.png : r.pdf) = argv[++i];
        } else if (a == "--cell" && hasValue) {
            const auto v = number(argv[++i], 4, 400);
            if (!v) return std::nullopt;
            r.cellSize = *v;
        } else if (a == "--language" && hasValue) {
            const auto v = number(argv[++i], 0, 255);
            if (!v) return std::nullopt;
            r.language = *v;
        } else if (a == "--quiet") {
            r.quiet = true;
        } else if (a == "--finished") {
            r.finished = true;
        } else if (a == "--solution") {
            r.solution = true;
            if (hasValue && (std::strcmp(argv[i + 1], "same") == 0 || std::strcmp(argv[i + 1], "page") == 0))
                r.solutionSame = std::strcmp(argv[++i], "same") == 0;
        } else if (a == "--author" && hasValue) {
            r.author = argv[++i];
        } else if (a == "--number" && hasValue) {
            r.number = argv[++i];
        } else if (a == "--hyphenation" && hasValue) {
            r.hyphenation = argv[++i];
        } else if (a == "--page" && hasValue) {
            r.page = argv[++i];
        } else if (a == "--title" && hasValue) {
            r.title = argv[++i];
        } else if (a == "--margin" && hasValue) {
            char* end = nullptr;
            const char* text = argv[++i];
            r.margin = std::strtod(text, &end);
            if (end == text || *end != '\0' || !(r.margin >= 0 && r.margin <= 100)) return std::nullopt;
        } else if (a == "--" && i + 2 == argc) {
            r.input = argv[++i];
        } else if (!a.starts_with("--") && r.input.empty()) {
            r.input = a;
        } else {
            return std::nullopt;
        }
    }
    if (r.input.empty() || (r.svg.empty() && r.png.empty() && r.pdf.empty())) return std::nullopt;
    return r;
}

// The application object drawing needs for its fonts; offscreen, so the
// command works on a server without a display.
std::unique_ptr<QGuiApplication> guiApplication() {
    qInstallMessageHandler(quietQtMessages);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "brisvane-picture";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// --finished: the crossword file with its clues, printed.
int runFinished(const Request& r) {
    std::string bytes;
    if (!TextFile::read(r.input, bytes)) {
        std::fprintf(stderr, "brisvane-cli: cannot read %s\n", r.input.c_str());
        return 1;
    }
    ScriptedHost quiet;
    Kpoint doc;
    // Every byte that is no blank and no block mark is a letter here: the file
    // was just written from a crossword whose letters were already checked.
    if (!doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; })) {
        std::fprintf(stderr, "brisvane-cli: %s is no readable crossword file\n", r.input.c_str());
        return 1;
    }
    auto app = guiApplication();
    if (!pageSizeKnown(QString::fromStdString(r.page))) {
        std::fprintf(stderr, "brisvane-cli: unknown page size %s\n", r.page.c_str());
        return 1;
    }
    FinishedFiles files;
    files.pdf = r.pdf;
    files.svg = r.svg;
    files.png = r.png;
    files.pageSize = r.page;
    files.marginMm = r.margin;
    files.solutionPage = r.solution && !r.solutionSame;
    files.solutionSamePage = r.solution && r.solutionSame;
    files.furniture = {PageFurniture::clean(r.title), PageFurniture::clean(r.author), PageFurniture::clean(r.number)};
    files.language = r.hyphenation;
    std::string why;
    std::vector<UnfitClue> unfit;
    if (!printFinished(doc, files, &why, &unfit)) {
        std::fprintf(stderr, "brisvane-cli: cannot write %s\n", why.c_str());
        return 1;
    }
    for (const auto* f : {&r.pdf, &r.svg, &r.png})
        if (!f->empty() && !r.quiet) std::printf("wrote %s\n", f->c_str());
    std::fflush(stdout);
    for (const UnfitClue& u : unfit)
        std::fprintf(stderr, "brisvane-cli: clue does not fit at 6 pt: %s (%d,%d %s): %s\n", u.answer.c_str(), u.column,
                     u.row, u.across ? "across" : "down", u.clue.c_str());
    return unfit.empty() ? 0 : 3;
}

int run(const Request& r) {
    if (r.finished) return runFinished(r);
    auto picture = readPicture(r.input, r.language);
    if (!picture) return 1;
    auto app = guiApplication();
    PaintOptions options;
    options.letters = !r.blank;
    int status = 0;
    auto report = [&](const std::string& out, bool ok, const QString& error) {
        if (ok) {
            if (!r.quiet) std::printf("wrote %s (%d x %d)\n", out.c_str(), picture->width, picture->height);
        } else {
            std::fprintf(stderr, "brisvane-cli: cannot write %s: %s\n", out.c_str(), error.toUtf8().constData());
            status = 1;
        }
    };
    QString error;
    if (!r.svg.empty())
        report(r.svg, exportSvg(*picture, QString::fromStdString(r.svg), options, r.cellSize, &error), error);
    if (!r.png.empty())
        report(r.png, exportPng(*picture, QString::fromStdString(r.png), options, r.cellSize, &error), error);
    if (!r.pdf.empty()) report(r.pdf, exportPdf(*picture, QString::fromStdString(r.pdf), options, &error), error);
    std::fflush(stdout);
    return status;
}

}  // namespace
}  // namespace bv

int main(int argc, char** argv) {
    const auto request = bv::parse(argc, argv);
    if (!request) {
        std::fprintf(stderr,
                     "usage: brisvane-picture [--language N] [--blank] [--cell PIXELS] [--svg FILE] [--png FILE] "
                     "[--pdf FILE] INPUT\n"
                     "       brisvane-picture --finished [--page NAME] [--margin MM] [--solution page|same] "
                     "[--title TEXT] [--author TEXT] [--number TEXT] [--hyphenation LANGUAGE] "
                     "[--svg FILE] [--png FILE] [--pdf FILE] KTD\n");
        return 2;
    }
    return bv::run(*request);
}
