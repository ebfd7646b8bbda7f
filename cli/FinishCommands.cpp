// brisvane-cli finish and clues: the designer's work from a terminal.
//
//   finish BASIC --clues CLUES.tsv [-o OUT.ktd] [--pdf F] [--svg F] [--png F]
//          [--ipuz F] [--page A4] [--margin MM] [--solution [page|same]]
//          [--title T] [--author A] [--number N] [--language L]
//          [--memory DB] [--no-memory]
//   clues lookup WORD [--language L] [--memory DB]
//   clues import FILE.csv [--memory DB]
//   clues export FILE.csv [--memory DB]
//
// finish reads a basic crossword (or a crossword file with letters), puts the
// clues of CLUES.tsv ("ANSWER<TAB>clue" a line, UTF-8; empty lines and lines
// starting with '#' are skipped; a word that is an answer more than once takes
// its lines in reading order) into their clue cells and writes the crossword
// file (default: beside BASIC, with ".ktd" added) and the pictures asked for.
// Answers left without a clue are listed on stderr and give exit status 3
// (the files are written); an answer that starts at the grid's edge has no
// clue cell and is listed too, and so is a clue that does not fit its cell
// at the smallest print size (6 pt) when a picture is drawn.
//
// The page furniture (--title, --author, --number) goes into the side file
// OUT.ktd.page (PageFurniture), onto the printed page and into the ipuz file;
// without those options the side file already beside OUT.ktd is used. The
// hyphenation follows --language (a code, number or name Hyphenator knows;
// Spanish otherwise). The ipuz file carries the clues as typed. Exit status 1: a file that cannot be read or
// written, or a clue cell whose text would pass 1999 characters (nothing is
// written then).
//
// The clues used go into the clue memory (ClueMemory) unless --no-memory; a
// memory that cannot be used is reported and the command goes on.
#include "cli/CliCommands.h"
#include "clues/ClueMemory.h"
#include "documents/Answers.h"
#include "documents/Ipuz.h"
#include "documents/PageFurniture.h"
#include "lexicon/Hyphenator.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include "cli/PictureHelper.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bv::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kUnclued = 3;

struct FinishOptions {
    std::string basic, clues, out, pdf, svg, png, ipuz, language, memory;
    std::string page = "A4";
    double margin = 15;
    std::string solution;  // "", "page" or "same"
    std::optional<std::string> title, author, number;
    bool noMemory = false;
};

struct ClueOptions {
    std::string word, file, language, memory;
};

void err(const std::string& text) { std::fprintf(stderr, "brisvane-cli: %s\n", text.c_str()); }

std::optional<Kpoint> readCrossword(const std::string& path) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        err("cannot read " + path);
        return std::nullopt;
    }
    if (isBasicText(bytes)) {
        std::string why;
        auto doc = documentFromBasicText(bytes, &why);
        if (!doc) err(path + ": not a basic crossword (" + why + ")");
        return doc;
    }
    ScriptedHost quiet;
    Kpoint doc;
    if (!doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; })) {
        err(path + ": not a crossword file");
        return std::nullopt;
    }
    return doc;
}

// The clue lines by word (capitals), in file order. False after a message.
bool readClueFile(const std::string& path, std::map<std::string, std::deque<std::string>>& byWord) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        err("cannot read " + path);
        return false;
    }
    if (!Cp1252::isValidUtf8(bytes)) {
        err(path + " is not UTF-8 text");
        return false;
    }
    const auto lines = TextFile::splitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            err(path + ":" + std::to_string(i + 1) + ": no tab between answer and clue");
            return false;
        }
        byWord[ClueMemory::normalWord(line.substr(0, tab))].push_back(line.substr(tab + 1));
    }
    return true;
}

int finish(const FinishOptions& o, bool quiet) {
    auto doc = readCrossword(o.basic);
    if (!doc) return 1;
    std::map<std::string, std::deque<std::string>> byWord;
    if (!readClueFile(o.clues, byWord)) return 1;

    const AnswerList list = findAnswers(*doc);
    std::vector<std::string> clues(list.answers.size());
    std::map<std::string, int> uses;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const std::string word = ClueMemory::normalWord(Cp1252::toUtf8(list.answers[i].word));
        auto it = byWord.find(word);
        if (it == byWord.end() || it->second.empty()) continue;
        // One line serves every answer of its word; several lines are taken in turn.
        clues[i] = it->second.size() > 1 ? it->second.front() : it->second.back();
        if (it->second.size() > 1) it->second.pop_front();
        ++uses[word];
    }
    for (const auto& [word, lines] : byWord)
        if (!uses.count(word)) err("warning: " + word + " is no answer of " + o.basic);

    // The clues as typed, for the ipuz file: blanks trimmed, control characters
    // dropped (tabs and line breaks as blanks), every other character kept.
    std::vector<std::string> typed = clues;
    for (std::string& t : typed) {
        std::string kept;
        for (const char ch : t) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\t' || c == '\n' || c == '\r') kept += ' ';
            else if (c >= 0x20 && c != 0x7F) kept += ch;
        }
        const auto first = kept.find_first_not_of(' ');
        t = first == std::string::npos ? std::string() : kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    }
    for (size_t i = 0; i < clues.size(); ++i) {
        bool lossless = true;
        clueForCell(clues[i], &lossless);
        if (!lossless)
            err("warning: the clue of " + Cp1252::toUtf8(list.answers[i].word) +
                " has characters a crossword file cannot hold; they are written as '?'");
    }
    const ClueWrite w = writeClues(*doc, list, clues);
    if (!w.ok) {
        err("the clue cell " + std::to_string(w.column) + "," + std::to_string(w.row) + " would hold " +
            std::to_string(w.bytes) + " characters; a clue cell holds at most 1999");
        return 1;
    }

    bool unfit = false;
    // The clues as the crossword file holds them (quotes made typographic,
    // blanks trimmed): what is remembered and printed.
    clues = cluesOf(*doc, list);
    const std::string out = o.out.empty() ? o.basic + ".ktd" : o.out;
    std::string why;
    if (!TextFile::writeAtomic(out, doc->crosswordText(), &why)) {
        err("cannot write " + out + ": " + why);
        return 1;
    }
    if (!quiet) std::printf("wrote %s\n", out.c_str());

    // The page furniture: from the options, else from the side file.
    PageFurniture furniture;
    const std::string side = PageFurniture::sidePath(out);
    if (o.title || o.author || o.number) {
        furniture.title = PageFurniture::clean(o.title.value_or(""));
        furniture.author = PageFurniture::clean(o.author.value_or(""));
        furniture.number = PageFurniture::clean(o.number.value_or(""));
        if (!furniture.write(side, &why)) {
            err("cannot write " + side + ": " + why);
            return 1;
        }
    } else if (auto kept = PageFurniture::read(side, &why)) {
        furniture = *kept;
    } else {
        err("warning: " + why + "; the page is printed without it");
    }
    if (!o.ipuz.empty()) {
        // Clues as typed where the cell holds them, so nothing becomes '?'.
        std::vector<std::string> ipuzClues = clues;
        for (size_t i = 0; i < clues.size(); ++i)
            if (!clues[i].empty() && !typed[i].empty()) ipuzClues[i] = typed[i];
        if (!TextFile::writeAtomic(o.ipuz, ipuzText(*doc, list, ipuzClues, furniture), &why)) {
            err("cannot write " + o.ipuz + ": " + why);
            return 1;
        }
        if (!quiet) std::printf("wrote %s\n", o.ipuz.c_str());
    }
    if (!o.pdf.empty() || !o.svg.empty() || !o.png.empty()) {
        // Drawn by the drawing program from the crossword file just written
        // (cli/PictureHelper.h), so this program loads no Qt.
        const std::string hyphenation = Hyphenator::languageCode(o.language);
        std::vector<std::string> args{"--finished", "--page", o.page, "--margin", std::to_string(o.margin),
                                      "--title", furniture.title, "--author", furniture.author, "--number",
                                      furniture.number, "--hyphenation", hyphenation.empty() ? "es" : hyphenation};
        if (!o.solution.empty()) args.insert(args.end(), {"--solution", o.solution});
        for (const auto& [flag, file] : {std::pair{"--pdf", &o.pdf}, {"--svg", &o.svg}, {"--png", &o.png}})
            if (!file->empty()) args.insert(args.end(), {flag, *file});
        args.insert(args.end(), {"--", out});
        std::fflush(stdout);
        if (quiet) {
            // The drawing program says "wrote" for each file; a quiet run keeps
            // its standard output to itself.
            args.insert(args.begin(), "--quiet");
        }
        const int status = runPictureHelper(args);
        if (status == kUnclued) unfit = true;  // listed by the drawing program; the files are written
        else if (status != 0) return 1;
    }

    if (!o.noMemory) {
        ClueMemory memory;
        std::string mwhy;
        std::vector<ClueRecord> records;
        const std::string crossword = fs::absolute(out).lexically_normal().string();
        for (size_t i = 0; i < list.answers.size(); ++i)
            if (!clues[i].empty() && list.answers[i].hasClueCell)
                records.push_back({Cp1252::toUtf8(list.answers[i].word), o.language, clues[i], crossword, ""});
        if (!memory.open(o.memory.empty() ? ClueMemory::defaultPath() : o.memory, &mwhy) ||
            !memory.remember(records, &mwhy))
            err("warning: clues not remembered: " + mwhy);
    }

    int status = unfit ? kUnclued : 0;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        if (!a.hasClueCell) {
            err("no clue cell for " + Cp1252::toUtf8(a.word) + " (" + a.where() + ")");
            status = kUnclued;
        } else if (clues[i].empty()) {
            err("no clue for " + Cp1252::toUtf8(a.word) + " (" + a.where() + ")");
            status = kUnclued;
        }
    }
    return status;
}

bool openMemory(ClueMemory& m, const std::string& path) {
    std::string why;
    if (m.open(path.empty() ? ClueMemory::defaultPath() : path, &why)) return true;
    err(why);
    return false;
}

}  // namespace

void addFinishCommands(CLI::App& app, CliContext& ctx) {
    auto fo = std::make_shared<FinishOptions>();
    CLI::App* finish = app.add_subcommand("finish", "Put clues into a crossword's clue cells and print it");
    finish->add_option("basic", fo->basic, "Basic crossword file (or crossword file with letters)")->required();
    finish->add_option("--clues", fo->clues, "Clue file: ANSWER<TAB>clue a line, UTF-8")->required();
    finish->add_option("-o,--output", fo->out, "Crossword file to write (default: BASIC.ktd)");
    finish->add_option("--pdf", fo->pdf, "Also print the crossword as PDF");
    finish->add_option("--svg", fo->svg, "Also draw the puzzle as SVG");
    finish->add_option("--png", fo->png, "Also draw the puzzle as PNG (300 dpi)");
    finish->add_option("--ipuz", fo->ipuz, "Also write an ipuz file for other crossword programs");
    finish->add_option("--page", fo->page, "PDF page size: A3, A4, A5, Letter, Legal, Tabloid")
        ->check(CLI::IsMember({"A3", "A4", "A5", "Letter", "Legal", "Tabloid"}, CLI::ignore_case));
    finish->add_option("--margin", fo->margin, "PDF margin in millimetres")->check(CLI::Range(0.0, 100.0));
    finish->add_option("--solution", fo->solution,
                       "PDF: the solution, reduced, on a page of its own (page, the default) or upside down "
                       "on the puzzle page (same)")
        ->expected(0, 1)
        ->default_str("page")
        ->check(CLI::IsMember({"page", "same"}));
    finish->add_option("--title", fo->title, "Title printed above the grid (kept in OUT.ktd.page, exported to ipuz)");
    finish->add_option("--author", fo->author, "Author printed under the title (and the ipuz copyright)");
    finish->add_option("--number", fo->number, "Number or date printed at the top right");
    finish->add_option("--language", fo->language,
                       "Language kept with the clues in the clue memory; also the hyphenation of the print "
                       "(es, da, de, sv, is, en; Spanish when not given)");
    finish->add_option("--memory", fo->memory, "Clue memory database (default: the user's)");
    finish->add_flag("--no-memory", fo->noMemory, "Do not remember the clues");
    finish->callback([fo, &ctx] { ctx.exitCode = bv::cli::finish(*fo, ctx.quiet); });
    finish->footer(
        "Examples:\n"
        "  brisvane-cli finish crucigramas/x19_000.025 --clues clues.tsv        writes x19_000.025.ktd beside it\n"
        "  brisvane-cli finish x19_000.025 --clues clues.tsv -o done.ktd --pdf done.pdf --solution --ipuz done.ipuz\n"
        "  brisvane-cli finish x19_000.025 --clues clues.tsv --pdf p.pdf --solution same --title 'Autodefinido' \\\n"
        "      --author 'Ana Ruiz' --number 'Nº 112'\n"
        "clues.tsv: one line per answer, ANSWER<TAB>clue, UTF-8 ('#' starts a comment line).\n"
        "Clues are set in one condensed face at one size for the crossword, hyphenated, never below 6 pt.\n"
        "Exit status: 0 every answer clued, 3 files written but answers left without a clue or clues\n"
        "that do not fit their cell at 6 pt (listed on stderr), 1 failure (nothing written when a\n"
        "clue cell would pass 1999 characters).\n"
        "The clues used are remembered in ~/.local/share/brisvane/clues.sqlite unless --no-memory.");

    auto co = std::make_shared<ClueOptions>();
    CLI::App* clues = app.add_subcommand("clues", "The clue memory: look up, import and export clues");
    clues->require_subcommand(1);
    clues->footer(
        "Examples:\n"
        "  brisvane-cli clues lookup casa               earlier clues of CASA, newest first (-v: with date and crossword)\n"
        "  brisvane-cli clues export clues.csv          every clue: word,language,clue,crossword,date\n"
        "  brisvane-cli clues import clues.csv          adds them in one transaction\n"
        "Default database: $XDG_DATA_HOME/brisvane/clues.sqlite (~/.local/share/brisvane/clues.sqlite).");
    clues->add_option("--memory", co->memory, "Clue memory database (default: the user's)");
    CLI::App* lookup = clues->add_subcommand("lookup", "Print the remembered clues of a word, most recent first");
    lookup->add_option("word", co->word, "The word")->required();
    lookup->add_option("--language", co->language, "Only clues of this language");
    lookup->callback([co, &ctx] {
        ClueMemory m;
        if (!openMemory(m, co->memory)) {
            ctx.exitCode = 1;
            return;
        }
        std::string why;
        const auto found = m.lookup(co->word, co->language, 1000, &why);
        if (!why.empty()) {
            err(why);
            ctx.exitCode = 1;
            return;
        }
        for (const ClueRecord& r : found) {
            if (ctx.verbose)
                std::printf("%s\t%s\t%s\n", r.clue.c_str(), r.date.c_str(), r.crossword.c_str());
            else
                std::printf("%s\n", r.clue.c_str());
        }
    });
    CLI::App* import = clues->add_subcommand("import", "Add the clues of a CSV file (word,language,clue,crossword,date)");
    import->add_option("file", co->file, "CSV file")->required();
    import->callback([co, &ctx] {
        ClueMemory m;
        std::string why;
        size_t n = 0;
        if (!openMemory(m, co->memory)) {
            ctx.exitCode = 1;
        } else if (!m.importCsv(co->file, &n, &why)) {
            err(why);
            ctx.exitCode = 1;
        } else if (!ctx.quiet) {
            std::printf("imported %zu clues\n", n);
        }
    });
    CLI::App* exportCmd = clues->add_subcommand("export", "Write every remembered clue to a CSV file");
    exportCmd->add_option("file", co->file, "CSV file")->required();
    exportCmd->callback([co, &ctx] {
        ClueMemory m;
        std::string why;
        size_t n = 0;
        if (!openMemory(m, co->memory)) {
            ctx.exitCode = 1;
        } else if (!m.exportCsv(co->file, &n, &why)) {
            err(why);
            ctx.exitCode = 1;
        } else if (!ctx.quiet) {
            std::printf("exported %zu clues\n", n);
        }
    });
}

}  // namespace bv::cli
