// brisvane-cli finish and clues: the designer's work from a terminal.
//
//   finish CROSSWORD --clues CLUES.tsv [-o OUT.ktd] [--replace] [--pdf F]
//          [--svg F] [--png F] [--ipuz F] [--page A4] [--margin MM]
//          [--solution [page|same]] [--title T] [--author A] [--number N]
//          [--language L] [--memory DB] [--no-memory] [--suggest]
//   finish CROSSWORD --suggest [...]
//   clues lookup WORD [--language L] [--memory DB]
//   clues suggest WORD [--memory DB] [--no-memory]
//   clues import FILE.csv [--memory DB]
//   clues export FILE.csv [--memory DB]
//
// finish reads a basic crossword or a crossword file (.ktd) with letters, puts
// the clues of CLUES.tsv ("ANSWER<TAB>clue" a line, UTF-8; empty lines and
// lines starting with '#' are skipped) into their clue cells and writes the
// crossword file and the pictures asked for. The crossword file written is
// OUT, else the crossword file read, else BASIC with ".ktd" added.
//
// Nothing finished is lost:
// - the clues the crossword file already holds (typed in the designer, or a
//   run before) are kept; a clue of CLUES.tsv replaces one of them only when
//   it differs, and each replacement is listed. --replace starts over from the
//   grid alone. A crossword file to be written over that holds another grid,
//   is no crossword file or is damaged (cut short) is refused unless --replace;
//   a damaged crossword file read as CROSSWORD is always refused;
// - a word with more lines than answers takes its lines in reading order; the
//   lines left over are listed with their numbers. Words of CLUES.tsv that are
//   no answer are summed up in one line (a master clue file has thousands);
// - every option is checked before anything is written: no output may be an
//   input or another output (the same file under any name), the targets must
//   be writable kinds of file, the margins must be numbers that leave room on
//   the page;
// - the crossword file is locked (FileLock) from its reading to the last file
//   written, so runs on one crossword (other finish runs, the designer's
//   saves) follow one another and each leaves one consistent set of files;
//   one that waits more than kLockWait is refused. A crossword file changed
//   on disk by a program that takes no lock, between its reading and its
//   writing, is not replaced (exit 1, nothing of that run written after it).
// The pictures are drawn first, from a temporary copy of the new crossword
// file, then the ipuz file, then the crossword file itself.
//
// Exit status: 0 every answer clued; 3 the files written but answers left
// without a clue (listed on stderr; an answer that starts at the grid's edge
// has no clue cell and is listed too); 2 bad options (nothing read or
// written); 1 a file that cannot be read or written, a refused crossword file,
// a clue cell whose text would pass 1999 characters (nothing written then).
//
// A clue that does not fit its cell at the smallest print size (6 pt) when a
// picture is drawn is listed too (exit 3).
//
// The page furniture (--title, --author, --number) goes into the side file
// OUT.ktd.page (PageFurniture), onto the printed page and into the ipuz file;
// without those options the side file already beside OUT.ktd is used. The
// hyphenation follows --language (a code, number or name Hyphenator knows;
// Spanish otherwise). The ipuz file carries the clues as typed.
//
// --suggest gives every answer still without a clue the first clue the
// suggestion chain offers (shell/ClueSuggestions.h: the clue memory unless
// --no-memory, the short-word list, the thesaurus); the answers it cannot
// clue are listed as above. `clues suggest` lists every suggestion of a word
// with its source.
//
// The clues used go into the clue memory (ClueMemory) unless --no-memory; a
// memory that cannot be used is reported and the command goes on.
//
// Structure, for the options still to come: every option is checked by
// checkFinishOptions (numbers, paths) before finish() reads anything beyond
// the crossword's kind; finish() then locks, reads, merges and writes.
#include "cli/CliCommands.h"
#include "clues/ClueMemory.h"
#include "documents/Answers.h"
#include "documents/Ipuz.h"
#include "documents/PageFurniture.h"
#include "lexicon/Hyphenator.h"
#include "platform/ConsoleHost.h"
#include "platform/Cp1252.h"
#include "platform/FileGuard.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/ClueSuggestions.h"

#include "cli/PictureHelper.h"

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace bv::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kUnclued = 3;
constexpr int kBadOptions = 2;
// How long a run waits for another one writing the same crossword.
constexpr auto kLockWait = std::chrono::seconds(60);
// Words of the clue file that are no answer: listed one by one up to this
// many lines, summed up beyond.
constexpr size_t kStrangersListed = 5;

struct FinishOptions {
    std::string basic, clues, out, pdf, svg, png, ipuz, language, memory;
    std::string page = "A4";
    double margin = 15;
    std::string solution;  // "", "page" or "same"
    std::optional<std::string> title, author, number;
    bool noMemory = false;
    bool replace = false;
    bool suggest = false;
};

// What checkFinishOptions settles before finish() goes on.
struct FinishPlan {
    bool inputIsCrossword = false;  // a crossword file (.ktd), not a basic crossword
    std::string out;                // the crossword file to write
};

struct ClueOptions {
    std::string word, file, language, memory;
    bool noMemory = false;
};

void err(const std::string& text) {
    std::fprintf(stderr, "brisvane-cli: %s\n", ConsoleHost::escapeControls(text).c_str());
}

// Page sizes in millimetres (portrait), as the drawing program knows them.
struct PageSize {
    const char* name;
    double width, height;
};
constexpr PageSize kPages[] = {{"A3", 297, 420},     {"A4", 210, 297},       {"A5", 148, 210},
                               {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"Tabloid", 279.4, 431.8}};

const PageSize* pageNamed(const std::string& name) {
    for (const PageSize& p : kPages)
        if (strcasecmp(p.name, name.c_str()) == 0) return &p;
    return nullptr;
}

// The margins the drawing program takes: a number from 0 to 100 that leaves
// at least 20 mm of the page's shorter side between them.
bool checkPrintOptions(const FinishOptions& o) {
    const PageSize* page = pageNamed(o.page);
    if (!page) {
        err("--page " + o.page + ": unknown page size");
        return false;
    }
    if (!std::isfinite(o.margin) || o.margin < 0 || o.margin > 100) {
        err("--margin must be a number from 0 to 100 (millimetres)");
        return false;
    }
    if (2 * o.margin > std::min(page->width, page->height) - 20) {
        char text[160];
        std::snprintf(text, sizeof text, "--margin %g leaves no room on %s paper (%g x %g mm)", o.margin, page->name,
                      page->width, page->height);
        err(text);
        return false;
    }
    return true;
}

// Every option, before anything is written. Answers 0, or the exit status
// after the message. Reads CROSSWORD only to learn its kind (which decides
// the default output).
int checkFinishOptions(const FinishOptions& o, FinishPlan& plan) {
    if (!checkPrintOptions(o)) return kBadOptions;
    std::string bytes, why;
    if (!TextFile::read(o.basic, bytes, &why)) {
        err("cannot read " + o.basic + ": " + why);
        return 1;
    }
    plan.inputIsCrossword = !isBasicText(bytes);
    plan.out = !o.out.empty() ? o.out : plan.inputIsCrossword ? o.basic : o.basic + ".ktd";

    struct Named {
        std::string what, path;
    };
    std::vector<Named> inputs{{"the crossword read", o.basic}};
    if (!o.clues.empty()) inputs.push_back({"the clue file (--clues)", o.clues});
    if (!o.noMemory) {
        // The clue memory is written as well: it may be none of the files read.
        const Named memory{"the clue memory (--memory)", o.memory.empty() ? ClueMemory::defaultPath() : o.memory};
        for (const Named& input : inputs)
            if (sameFile(memory.path, input.path)) {
                err(memory.what + " " + memory.path + " would replace " + input.what + ", which finish reads; nothing written");
                return kBadOptions;
            }
        inputs.push_back(memory);
    }
    std::vector<Named> outputs{{o.out.empty() ? "the crossword file" : "-o", plan.out}};
    for (const auto& [flag, file] : {std::pair{"--ipuz", &o.ipuz}, {"--pdf", &o.pdf}, {"--svg", &o.svg},
                                     {"--png", &o.png}})
        if (!file->empty()) outputs.push_back({flag, *file});
    if (o.title || o.author || o.number)
        outputs.push_back({"the page side file (--title, --author, --number)", PageFurniture::sidePath(plan.out)});
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i].path, outputs[j].path)) {
                err(outputs[j].what + " and " + outputs[i].what + " name the same file (" + outputs[i].path +
                    "); nothing written");
                return kBadOptions;
            }
        for (size_t k = 0; k < inputs.size(); ++k) {
            // The crossword file read is updated in place: that is its own output.
            if (i == 0 && k == 0 && plan.inputIsCrossword) continue;
            if (sameFile(outputs[i].path, inputs[k].path)) {
                err(outputs[i].what + " " + outputs[i].path + " would replace " + inputs[k].what +
                    ", which finish reads; nothing written");
                return kBadOptions;
            }
        }
        if (!TextFile::checkTarget(outputs[i].path, &why)) {
            err("cannot write " + outputs[i].path + ": " + why + "; nothing written");
            return 1;
        }
    }
    return 0;
}

// A crossword (basic or crossword file) as a document; nullopt after a message.
// A damaged crossword file (cut short) is refused.
std::optional<Kpoint> readCrossword(const std::string& path) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why)) {
        err("cannot read " + path + ": " + why);
        return std::nullopt;
    }
    if (isBasicText(bytes)) {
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
    if (!doc.damage().empty()) {
        err(path + " " + doc.damage() + "; nothing written");
        return std::nullopt;
    }
    return doc;
}

bool sameGrid(const Kpoint& a, const Kpoint& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int x = 1; x <= a.width(); ++x)
        for (int y = 1; y <= a.height(); ++y)
            if (a.isClue(x, y) != b.isClue(x, y) || a.letterOf(x, y) != b.letterOf(x, y)) return false;
    return true;
}

// The crossword file about to be written over, read as the base of the merge
// when it holds the same grid. nullopt when there is none (or --replace); false
// after a message when it may not be written over.
bool readExistingOutput(const std::string& out, const Kpoint& grid, bool replace, std::optional<Kpoint>& base) {
    std::string bytes, why;
    if (!TextFile::read(out, bytes, &why)) {
        err("cannot read " + out + " (" + why + "), which finish would replace; nothing written");
        return false;
    }
    if (replace) return true;
    const std::string hint = "; nothing written (--replace writes over it)";
    ScriptedHost quiet;
    Kpoint doc;
    if (isBasicText(bytes) || !doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; })) {
        err(out + " is no crossword file" + hint);
        return false;
    }
    if (!doc.damage().empty()) {
        err(out + " " + doc.damage() + hint);
        return false;
    }
    if (!sameGrid(doc, grid)) {
        err(out + " holds another crossword (its grid differs)" + hint);
        return false;
    }
    base = std::move(doc);
    return true;
}

struct ClueLine {
    std::string clue;
    size_t line = 0;
    bool used = false;
};

// The clue lines by word (capitals), in file order. False after a message.
bool readClueFile(const std::string& path, std::map<std::string, std::deque<ClueLine>>& byWord) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why)) {
        err("cannot read " + path + ": " + why);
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
        byWord[ClueMemory::normalWord(line.substr(0, tab))].push_back({line.substr(tab + 1), i + 1});
    }
    return true;
}

// The clue lines no answer took: lines beyond a word's answers one line per
// word, words that are no answer summed up.
void reportUnusedLines(const FinishOptions& o, const std::map<std::string, std::deque<ClueLine>>& byWord,
                       const std::map<std::string, int>& answersOf) {
    std::vector<std::pair<std::string, size_t>> strangers;  // word, line
    for (const auto& [word, lines] : byWord) {
        auto it = answersOf.find(word);
        if (it == answersOf.end()) {
            for (const ClueLine& l : lines) strangers.emplace_back(word, l.line);
            continue;
        }
        std::vector<size_t> unused;
        for (const ClueLine& l : lines)
            if (!l.used) unused.push_back(l.line);
        if (unused.empty()) continue;
        std::string numbers;
        for (size_t k = 0; k < unused.size() && k < 10; ++k) numbers += (k ? ", " : "") + std::to_string(unused[k]);
        if (unused.size() > 10) numbers += ", ...";
        err("warning: " + o.clues + ": " + std::to_string(unused.size()) + " further line" +
            (unused.size() == 1 ? "" : "s") + " for " + word + " (line" + (unused.size() == 1 ? " " : "s ") +
            numbers + ") not used: it is an answer " + std::to_string(it->second) + " time" +
            (it->second == 1 ? "" : "s") + " and takes the first lines");
    }
    if (strangers.empty()) return;
    if (strangers.size() <= kStrangersListed) {
        for (const auto& [word, line] : strangers)
            err("warning: " + word + " (" + o.clues + ":" + std::to_string(line) + ") is no answer of " + o.basic);
        return;
    }
    std::string some;
    for (size_t k = 0; k < kStrangersListed; ++k) some += (k ? ", " : "") + strangers[k].first;
    err("warning: " + std::to_string(strangers.size()) + " lines of " + o.clues + " clue words that are no answer of " +
        o.basic + " (" + some + ", ...); they are not used");
}

// A temporary copy of a crossword file for the drawing program, removed with
// the object.
struct TemporaryCrossword {
    std::string path;
    ~TemporaryCrossword() {
        if (!path.empty()) ::unlink(path.c_str());
    }
    bool write(const std::string& besides, const std::string& bytes, std::string* why) {
        fs::path dir = fs::path(besides).parent_path();
        if (dir.empty()) dir = ".";
        std::string name = (dir / (std::string(TextFile::kTempPrefix) + "finish-XXXXXX")).string();
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            *why = std::strerror(errno);
            return false;
        }
        ::close(fd);
        path = name;
        return TextFile::writeAtomic(path, bytes, why);
    }
};

// Fills the empty clues from the suggestion chain and says how many it took.
void suggestClues(const FinishOptions& o, const AnswerList& list, std::vector<std::string>& clues, bool quiet) {
    ClueMemory memory;
    SuggestionSetup setup;
    if (!o.language.empty()) setup.language = o.language;
    if (!o.noMemory) {
        std::string why;
        if (memory.open(o.memory.empty() ? ClueMemory::defaultPath() : o.memory, &why))
            setup.memory = &memory;
        else
            err("warning: suggestions without the clue memory: " + why);
    }
    std::vector<std::string> notes;
    const ClueSuggester chain = makeClueSuggester(setup, &notes);
    for (const std::string& note : notes) err("warning: " + note);
    const auto found = suggestMissing(chain, list, clues);
    for (const SuggestedClue& s : found) clues[s.answer] = s.suggestion.clue;
    if (!quiet) std::printf("suggested %zu clues\n", found.size());
}

int finish(const FinishOptions& o, bool quiet) {
    FinishPlan plan;
    if (const int status = checkFinishOptions(o, plan); status != 0) return status;
    const std::string& out = plan.out;

    FileLock lock;
    std::string why;
    FileLock::Result locked = lock.acquire(out, std::chrono::milliseconds(0), &why);
    if (locked == FileLock::Result::Busy) {
        err(out + " is being written by another process; waiting");
        locked = lock.acquire(out, kLockWait, &why);
    }
    if (locked == FileLock::Result::Busy) {
        err(out + " is still being written by another process; nothing written");
        return 1;
    }
    if (locked == FileLock::Result::Failed) {
        err("cannot lock " + out + ": " + why + "; nothing written");
        return 1;
    }

    // Read under the lock: what another run wrote before is the base of this one.
    const auto before = FileSnapshot::take(out, &why);
    if (!before) {
        err("cannot read " + out + " (" + why + "), which finish would replace; nothing written");
        return 1;
    }
    auto doc = readCrossword(o.basic);
    if (!doc) return 1;
    std::optional<Kpoint> base;
    if (plan.inputIsCrossword && !o.replace && sameFile(o.basic, out)) {
        base = *doc;
    } else if (before->exists && !sameFile(o.basic, out)) {
        if (!readExistingOutput(out, *doc, o.replace, base)) return 1;
    } else if (plan.inputIsCrossword && !o.replace) {
        base = *doc;  // read from one file, written to a new one: its clues go along
    }
    if (base) doc = base;

    std::map<std::string, std::deque<ClueLine>> byWord;
    if (!o.clues.empty() && !readClueFile(o.clues, byWord)) return 1;

    const AnswerList list = findAnswers(*doc);
    const std::vector<std::string> kept =
        base ? cluesOf(*base, list) : std::vector<std::string>(list.answers.size());
    std::vector<std::string> clues = kept;
    std::map<std::string, int> answersOf;
    size_t keptCount = 0;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const std::string word = ClueMemory::normalWord(Cp1252::toUtf8(list.answers[i].word));
        ++answersOf[word];
        auto it = byWord.find(word);
        ClueLine* line = nullptr;
        if (it != byWord.end()) {
            // The lines of a word go to its answers in turn; the last one left
            // serves every further answer of that word.
            for (ClueLine& l : it->second)
                if (!l.used) {
                    line = &l;
                    break;
                }
            if (!line && !it->second.empty() && answersOf[word] > static_cast<int>(it->second.size()))
                line = &it->second.back();
        }
        if (!line) {
            keptCount += !kept[i].empty();
            continue;
        }
        line->used = true;
        clues[i] = line->clue;
        const std::string asHeld = Cp1252::toUtf8(clueForCell(line->clue));
        if (!kept[i].empty() && asHeld != kept[i])
            err(out + ": the clue of " + Cp1252::toUtf8(list.answers[i].word) + " (" + list.answers[i].where() +
                ") \"" + kept[i] + "\" is replaced by \"" + asHeld + "\" (" + o.clues + ":" +
                std::to_string(line->line) + ")");
    }
    reportUnusedLines(o, byWord, answersOf);
    if (o.suggest) suggestClues(o, list, clues, quiet);

    // The clues as typed, for the ipuz file: blanks trimmed, control characters
    // dropped (tabs and line breaks as blanks), every other character kept.
    std::vector<std::string> typed = clues;
    for (std::string& t : typed) {
        std::string plain;
        for (const char ch : t) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '\t' || c == '\n' || c == '\r') plain += ' ';
            else if (c >= 0x20 && c != 0x7F) plain += ch;
        }
        const auto first = plain.find_first_not_of(' ');
        t = first == std::string::npos ? std::string() : plain.substr(first, plain.find_last_not_of(' ') - first + 1);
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
            std::to_string(w.bytes) + " characters; a clue cell holds at most 1999; nothing written");
        return 1;
    }

    // The clues as the crossword file holds them (quotes made typographic,
    // blanks trimmed): what is remembered and printed.
    clues = cluesOf(*doc, list);
    const std::string text = doc->crosswordText();
    // The page furniture: from the options (written to the side file with the
    // crossword file), else from the side file.
    PageFurniture furniture;
    const std::string side = PageFurniture::sidePath(out);
    const bool newFurniture = o.title || o.author || o.number;
    if (newFurniture) {
        furniture.title = PageFurniture::clean(o.title.value_or(""));
        furniture.author = PageFurniture::clean(o.author.value_or(""));
        furniture.number = PageFurniture::clean(o.number.value_or(""));
    } else if (auto stored = PageFurniture::read(side, &why)) {
        furniture = *stored;
    } else {
        err("warning: " + why + "; the page is printed without it");
    }
    bool unfit = false;
    auto unchanged = [&] {
        const auto now = FileSnapshot::take(out);
        if (now && *now == *before) return true;
        err(out + " was changed on disk by another program while finish ran; it is not replaced");
        return false;
    };

    if (!o.pdf.empty() || !o.svg.empty() || !o.png.empty()) {
        // Drawn by the drawing program (cli/PictureHelper.h), so this program
        // loads no Qt, from a copy of the crossword file to be written: the
        // crossword file is replaced only once its pictures are made.
        TemporaryCrossword copy;
        if (!copy.write(out, text, &why)) {
            err("cannot write a temporary file beside " + out + ": " + why + "; nothing written");
            return 1;
        }
        const std::string hyphenation = Hyphenator::languageCode(o.language);
        std::vector<std::string> args{"--finished", "--page", o.page, "--margin", std::to_string(o.margin),
                                      "--title", furniture.title, "--author", furniture.author, "--number",
                                      furniture.number, "--hyphenation", hyphenation.empty() ? "es" : hyphenation};
        if (!o.solution.empty()) args.insert(args.end(), {"--solution", o.solution});
        for (const auto& [flag, file] : {std::pair{"--pdf", &o.pdf}, {"--svg", &o.svg}, {"--png", &o.png}})
            if (!file->empty()) args.insert(args.end(), {flag, *file});
        args.insert(args.end(), {"--", copy.path});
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
    if (!o.ipuz.empty()) {
        // Clues as typed where the cell holds them, so nothing becomes '?'.
        std::vector<std::string> ipuzClues = clues;
        for (size_t i = 0; i < clues.size(); ++i)
            if (!clues[i].empty() && !typed[i].empty()) ipuzClues[i] = typed[i];
        if (!TextFile::writeAtomic(o.ipuz, ipuzText(*doc, list, ipuzClues, furniture), &why)) {
            err("cannot write " + o.ipuz + ": " + why);
            return 1;
        }
        if (!quiet) std::printf("wrote %s\n", ConsoleHost::forTerminal(o.ipuz).c_str());
    }
    if (!unchanged()) return 1;
    if (newFurniture && !furniture.write(side, &why)) {
        err("cannot write " + side + ": " + why);
        return 1;
    }
    if (!TextFile::writeAtomic(out, text, &why)) {
        err("cannot write " + out + ": " + why);
        return 1;
    }
    lock.release();
    if (!quiet) {
        if (keptCount > 0)
            std::printf("kept %zu clue%s of %s\n", keptCount, keptCount == 1 ? "" : "s",
                        ConsoleHost::forTerminal(out).c_str());
        std::printf("wrote %s\n", ConsoleHost::forTerminal(out).c_str());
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
    finish->add_option("crossword", fo->basic, "Basic crossword file, or crossword file (.ktd) with letters")
        ->required();
    finish->add_option("--clues", fo->clues, "Clue file: ANSWER<TAB>clue a line, UTF-8");
    finish->add_option("-o,--output", fo->out,
                       "Crossword file to write (default: the crossword file read, else BASIC.ktd)");
    finish->add_flag("--replace", fo->replace,
                     "Start over: drop the clues the crossword file holds, write over another crossword");
    finish->add_option("--pdf", fo->pdf, "Also print the crossword as PDF");
    finish->add_option("--svg", fo->svg, "Also draw the puzzle as SVG");
    finish->add_option("--png", fo->png, "Also draw the puzzle as PNG (300 dpi)");
    finish->add_option("--ipuz", fo->ipuz, "Also write an ipuz file for other crossword programs");
    finish->add_option("--page", fo->page, "PDF page size: A3, A4, A5, Letter, Legal, Tabloid")
        ->check(CLI::IsMember({"A3", "A4", "A5", "Letter", "Legal", "Tabloid"}, CLI::ignore_case));
    finish->add_option("--margin", fo->margin, "PDF margin in millimetres (0 to 100, leaving room on the page)");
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
    finish->add_flag("--no-memory", fo->noMemory, "Do not remember the clues (nor suggest from the memory)");
    finish->add_flag("--suggest", fo->suggest,
                     "Clue every answer still without a clue with the first suggestion "
                     "(clue memory, short-word list, thesaurus)");
    finish->callback([fo, &ctx] {
        if (fo->clues.empty() && !fo->suggest) {
            err("finish: --clues FILE or --suggest is needed");
            ctx.exitCode = 2;
            return;
        }
        ctx.exitCode = bv::cli::finish(*fo, ctx.quiet);
    });
    finish->footer(
        "Examples:\n"
        "  brisvane-cli finish crucigramas/x19_000.025 --clues clues.tsv        writes x19_000.025.ktd beside it\n"
        "  brisvane-cli finish x19_000.025 --clues clues.tsv -o done.ktd --pdf done.pdf --solution --ipuz done.ipuz\n"
        "  brisvane-cli finish x19_000.025.ktd --clues more.tsv                adds clues to the crossword file\n"
        "  brisvane-cli finish x19_000.025 --clues clues.tsv --pdf p.pdf --solution same --title 'Autodefinido' \\\n"
        "      --author 'Ana Ruiz' --number 'Nº 112'\n"
        "  brisvane-cli finish x19_000.025 --suggest --pdf done.pdf      clues from the memory, word list, thesaurus\n"
        "clues.tsv: one line per answer, ANSWER<TAB>clue, UTF-8 ('#' starts a comment line).\n"
        "Clues are set in one condensed face at one size for the crossword, hyphenated, never below 6 pt.\n"
        "The clues the crossword file already holds are kept; a different clue of clues.tsv replaces\n"
        "one (listed on stderr); --replace starts over. No output may be an input or another output.\n"
        "Exit status: 0 every answer clued, 3 files written but answers left without a clue or clues\n"
        "that do not fit their cell at 6 pt (listed on stderr), 2 bad options (nothing written),\n"
        "1 failure (nothing written when a\n"
        "clue cell would pass 1999 characters, the crossword file is damaged, holds another grid\n"
        "or was changed by another program meanwhile).\n"
        "The clues used are remembered in ~/.local/share/brisvane/clues.sqlite unless --no-memory.");

    auto co = std::make_shared<ClueOptions>();
    CLI::App* clues = app.add_subcommand("clues", "The clue memory: look up, import and export clues");
    clues->require_subcommand(1);
    clues->footer(
        "Examples:\n"
        "  brisvane-cli clues lookup casa               earlier clues of CASA, newest first (-v: with date and crossword)\n"
        "  brisvane-cli clues suggest casas             every suggestion for CASAS with its source\n"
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
            // A clue is one line, and what it holds is shown, never obeyed
            // by the terminal (a line break in it as \x0a).
            const std::string clue = ConsoleHost::escapeControls(r.clue);
            std::string oneLine;
            for (char c : clue) {
                if (c == '\n') oneLine += "\\x0a";
                else if (c == '\t') oneLine += "\\x09";
                else oneLine += c;
            }
            if (ctx.verbose)
                std::printf("%s\t%s\t%s\n", oneLine.c_str(), ConsoleHost::escapeControls(r.date).c_str(),
                            ConsoleHost::escapeControls(r.crossword).c_str());
            else
                std::printf("%s\n", oneLine.c_str());
        }
    });
    CLI::App* suggest = clues->add_subcommand("suggest", "Print every clue suggestion for a word with its source");
    suggest->add_option("word", co->word, "The word (an answer)")->required();
    suggest->add_option("--language", co->language, "Language number (default 9, Spanish)");
    suggest->add_flag("--no-memory", co->noMemory, "Leave the clue memory out");
    suggest->callback([co, &ctx] {
        ClueMemory m;
        SuggestionSetup setup;
        if (!co->language.empty()) setup.language = co->language;
        if (!co->noMemory) {
            if (!openMemory(m, co->memory)) {
                ctx.exitCode = 1;
                return;
            }
            setup.memory = &m;
        }
        std::vector<std::string> notes;
        const ClueSuggester chain = makeClueSuggester(setup, &notes);
        for (const std::string& note : notes) err("warning: " + note);
        for (const ClueSuggestion& s : chain.suggest(co->word))
            std::printf("%s\t%s%s\n", ConsoleHost::forTerminal(s.clue).c_str(), s.source.c_str(),
                        s.fits ? "" : " (no cabe)");
    });
    CLI::App* import = clues->add_subcommand("import", "Add the clues of a CSV file (word,language,clue,crossword,date)");
    import->add_option("file", co->file, "CSV file")->required();
    import->callback([co, &ctx] {
        ClueMemory m;
        std::string why;
        ClueMemory::CsvImport got;
        if (!openMemory(m, co->memory)) {
            ctx.exitCode = 1;
        } else if (!m.importCsv(co->file, got, &why)) {
            err(why + "; nothing imported");
            ctx.exitCode = 1;
        } else if (!ctx.quiet) {
            std::printf("imported %zu clues (%zu rows read, %zu already remembered, %zu without a word or a clue)\n",
                        got.stored, got.read, got.unchanged, got.skipped);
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
