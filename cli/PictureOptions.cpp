#include "cli/PictureOptions.h"

#include <cstdio>

#ifdef BV_HAVE_PICTURE
#include "dictionary/Language.h"
#include "documents/Kpoint.h"
#include "picture/CrosswordPicture.h"
#include "picture/PictureExport.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#endif

namespace bv::cli {

void addPictureOptions(CLI::App& show, PictureRequest& r) {
    show.add_option("--svg", r.svg, "Write a picture of the crossword as SVG")->group("Pictures");
    show.add_option("--png", r.png, "Write a picture of the crossword as PNG")->group("Pictures");
    show.add_option("--pdf", r.pdf, "Write a picture of the crossword as PDF (one A4 page)")->group("Pictures");
    show.add_flag("--blank", r.blank, "Leave the letters out of the pictures (a crossword to solve)")->group("Pictures");
    show.add_option("--cell", r.cellSize, "Cell size of the SVG and PNG pictures, in pixels (default 32)")
        ->check(CLI::Range(4, 400))
        ->group("Pictures");
}

#ifdef BV_HAVE_PICTURE

namespace {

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

// The Qt application object drawing needs for its fonts; offscreen, so the
// command works on a server without a display.
std::unique_ptr<QGuiApplication> guiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    qInstallMessageHandler(quietQtMessages);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "brisvane-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int writePictures(const std::string& path, int languageNumber, const PictureRequest& r) {
    auto picture = readPicture(path, languageNumber);
    if (!picture) return 1;
    auto app = guiApplication();
    PaintOptions options;
    options.letters = !r.blank;
    int status = 0;
    auto report = [&](const std::string& out, bool ok, const QString& error) {
        if (ok) {
            std::printf("wrote %s (%d x %d)\n", out.c_str(), picture->width, picture->height);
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
    return status;
}

#else

int writePictures(const std::string&, int, const PictureRequest&) {
    std::fprintf(stderr,
                 "brisvane-cli: this build draws no pictures (the picture library needs the Qt build, BRISVANE_GUI=ON)\n");
    return 1;
}

#endif

}  // namespace bv::cli
