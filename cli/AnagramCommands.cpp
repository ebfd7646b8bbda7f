// brisvane-cli anagram: the anagram search from a terminal.
//
//   anagram --dic DIC [--language N] [--min 1..5] [--max 4..25] [--words 1..15]
//           [--answers 1000..10000] [--given WORDS | --verbs [FILE] | --list FILE]
//           [-o FILE] TEXT...
//
// Writes "anagram.txt" in the working directory (or FILE; "-o -" writes the
// answers to stdout only), and prints it when stdout is a terminal. The answer
// file is never one of the files the search reads. Ctrl-C (SIGINT), SIGTERM or the terminal closing (SIGHUP) ends a
// long search early; the answers found so far are kept and the file is always whole.
#include "anagram/AnagramSearch.h"
#include "cli/CliCommands.h"
#include "cli/DictEditCommands.h"
#include "cli/LanguageOption.h"
#include "dictionary/BogPoint.h"
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "shell/commands/AnagramCommands.h"

#include <atomic>
#include <filesystem>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bv::cli {

namespace {

// Set by SIGINT while a search runs; read by the search between words.
std::atomic<bool> interruptRequested{false};
// A signal handler may only touch lock-free atomics, so the build fails on a platform where this
// flag would need a lock.
static_assert(std::atomic<bool>::is_always_lock_free, "the SIGINT handler needs a lock-free flag");

// A relaxed store is enough because the flag is the only state shared with the search, which reads
// it between words.
extern "C" void onInterrupt(int) { interruptRequested.store(true, std::memory_order_relaxed); }

// Installs the handler for SIGINT (Ctrl-C), SIGTERM and SIGHUP (the terminal
// closed) for its lifetime and restores the previous ones.
class InterruptGuard {
public:
    // The flag is cleared before the handlers go in, so an interrupt from an earlier search cannot
    // stop this one; the mask is empty and sa_flags stays zero.
    InterruptGuard() {
        interruptRequested = false;
        struct sigaction sa {};
        sa.sa_handler = onInterrupt;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
        sigaction(SIGHUP, &sa, &oldHup_);
    }
    // Restores the saved actions, so a signal after the search acts as it did before the guard
    // existed.
    ~InterruptGuard() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGHUP, &oldHup_, nullptr);
    }
    // Copying is deleted: two guards would restore the same saved actions twice, in an order
    // neither controls.
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldHup_ {};
};

// Filled by CLI11 while parsing; the command callback holds the shared pointer, so these fields
// outlive addAnagramCommands.
struct AnagramOptions {
    std::string dic;
    LanguageOption language;
    // The anagram dialog's shown values.
    int minLength = 3;
    int maxLength = 25;
    int maxWords = 3;
    int maxAnswers = 2000;
    std::string given;
    std::string verbs;
    std::string list;
    std::string output = std::string(AnagramSearch::kDefaultOutput);
    std::vector<std::string> text;
};

// Joins the TEXT arguments with one space between them, e.g. {"ana", "maria"} gives "ana maria";
// no arguments give an empty string.
std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) {
        if (!s.empty()) s += ' ';
        s += p;
    }
    return s;
}

// Checks run in a fixed order before any search: the dictionary's extension, then that each input
// reads and has a valid format, then loading, then that the answer file is not an input; each
// failure sets the exit code and returns.
void run(CliContext& ctx, const AnagramOptions& o, bool verbMode, bool givenMode) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    if (!DictionaryCommands::readsExtension(o.dic)) {
        std::fprintf(stderr, "brisvane-cli: %s: a dictionary is read only from .dic, .DIC, .txt or .TXT\n",
                     o.dic.c_str());
        ctx.exitCode = 1;
        return;
    }
    // A dictionary or word list that cannot be read is named with the reason;
    // searching without it would answer "0 answers" as if it had been read.
    const std::string listToRead =
        verbMode ? (o.verbs.empty() ? std::string(AnagramSearch::kVerbsFile) : o.verbs) : o.list;
    // In the standard and given-words modes listToRead is empty and skipped, so only the
    // dictionary is checked.
    for (const std::string& input : {o.dic, listToRead}) {
        if (input.empty()) continue;
        std::string bytes, reason;
        if (!TextFile::read(input, bytes, &reason)) {
            std::fprintf(stderr, "brisvane-cli: %s: cannot be read: %s\n", ConsoleHost::forTerminal(input).c_str(),
                         reason.c_str());
            ctx.exitCode = 1;
            return;
        }
        // Only the word list must hold bytes; an empty dictionary passes this step.
        if (input != o.dic && bytes.empty()) {
            std::fprintf(stderr, "brisvane-cli: %s: is empty: it holds no words\n",
                         ConsoleHost::forTerminal(input).c_str());
            ctx.exitCode = 1;
            return;
        }
        if (const std::string problem = wordFileProblem(language, bytes, false); !problem.empty()) {
            std::fprintf(stderr, "brisvane-cli: %s: %s\n", ConsoleHost::forTerminal(input).c_str(), problem.c_str());
            ctx.exitCode = 1;
            return;
        }
    }
    std::unique_ptr<BogPoint> dict;
    LoadSummary summary;
    summary.quiet = true;
    if (!DictionaryCommands::open(dict, o.dic, language, ctx.host, &summary) || !dict) {
        ctx.exitCode = 1;
        return;
    }
    refuseLostWords(ctx, o.dic, summary, o.language, language.number(), false);

    // The answers replace the output file: it must not be a file read here.
    const bool toStdout = o.output == "-";
    const std::string listPath =
        verbMode ? (o.verbs.empty() ? std::string(AnagramSearch::kVerbsFile) : o.verbs) : o.list;
    for (const std::string& input : {o.dic, listPath}) {
        std::error_code ec;
        // equivalent compares the files themselves, so another spelling of the same path or a link
        // is caught; with `ec` an answer file that does not exist yet gives false and is allowed.
        if (!toStdout && !input.empty() && std::filesystem::equivalent(input, o.output, ec)) {
            std::fprintf(stderr, "brisvane-cli: the answers would replace %s, which the search reads; give another -o\n",
                         ConsoleHost::forTerminal(o.output).c_str());
            // Exit code 2 marks a conflict between options, where 1 marks an input that fails.
            ctx.exitCode = 2;
            return;
        }
    }
    std::string output = o.output;
    // With "-o -" the answers go to a file made by mkstemp under $TMPDIR (or /tmp when it is unset
    // or empty), printed below and then removed.
    if (toStdout) {
        const char* tmp = std::getenv("TMPDIR");
        output = std::string(tmp && *tmp ? tmp : "/tmp") + "/bv-anagram-XXXXXX";
        const int fd = ::mkstemp(output.data());
        if (fd < 0) {
            std::fprintf(stderr, "brisvane-cli: cannot make a temporary file\n");
            ctx.exitCode = 1;
            return;
        }
        ::close(fd);
    }
    // Unlinks the temporary file on every return from here on, error returns included; with a real
    // answer file the path is empty and nothing is removed.
    struct RemoveAfter {
        std::string path;
        ~RemoveAfter() {
            if (!path.empty()) ::unlink(path.c_str());
        }
    } removeAfter{toStdout ? output : std::string()};

    const AnagramSettings settings = AnagramSettings::checked(o.minLength, o.maxLength, o.maxWords, o.maxAnswers);
    AnagramSearch search(*dict, ctx.host, settings, output);
    // The text is turned from UTF-8 into CP1252 for the search, and the answer file is turned back
    // into UTF-8 before printing.
    const std::string text = Cp1252::fromUtf8(joined(o.text));

    AnagramSearch::Result r;
    {
        // The guard's scope covers only the search, so the earlier handlers are back before
        // anything is printed.
        InterruptGuard guard;
        search.setStopFlag(&interruptRequested);
        using Way = AnagramCommands::Way;
        // The way is chosen in the order given words, verbs, word list, standard; the excludes set
        // in addAnagramCommands allow at most one of the first three.
        const Way way = givenMode ? Way::GivenWords : verbMode ? Way::Verb : !o.list.empty() ? Way::WordFile
                                                                                          : Way::Standard;
        r = AnagramCommands::search(search, way, text, Cp1252::fromUtf8(o.given), listPath);
    }

    switch (r.outcome) {
        // This outcome sets exit code 1 and prints no message here.
        case AnagramSearch::Outcome::GivenNotInText:
            ctx.exitCode = 1;
            return;
        case AnagramSearch::Outcome::NoFile:
            std::fprintf(stderr, "brisvane-cli: cannot write %s\n", ConsoleHost::forTerminal(output).c_str());
            ctx.exitCode = 1;
            return;
        case AnagramSearch::Outcome::NotFound:
        case AnagramSearch::Outcome::Answers:
            break;
    }

    // Answers are printed when they had to go to stdout or when stdout is a terminal; carriage
    // returns are dropped and a final newline is added if one is missing.
    if (toStdout || ::isatty(STDOUT_FILENO)) {
        std::string bytes;
        if (TextFile::read(output, bytes)) {
            std::string shown;
            for (char c : Cp1252::toUtf8(bytes))
                if (c != '\r') shown += c;
            std::fputs(shown.c_str(), stdout);
            if (!shown.empty() && shown.back() != '\n') std::fputc('\n', stdout);
        }
    }
    // The count goes to stderr, so stdout carries only the answers.
    if (!ctx.quiet)
        std::fprintf(stderr, "%d answer%s written to %s%s\n", r.answers, r.answers == 1 ? "" : "s",
                 toStdout ? "standard output" : ConsoleHost::forTerminal(o.output).c_str(),
                 r.interrupted    ? " (interrupted: the answers found so far)"
                 : r.limitReached ? " (stopped at the answer limit)"
                                  : "");
    // 130 is 128 plus SIGINT's number 2, the shell's code for Ctrl-C; it is also used after
    // SIGTERM or SIGHUP.
    if (r.interrupted) ctx.exitCode = 130;
}

}  // namespace

void addAnagramCommands(CLI::App& app, CliContext& ctx) {
    addDictEditCommands(app, ctx);

    auto o = std::make_shared<AnagramOptions>();
    CLI::App* cmd = app.add_subcommand("anagram", "Find anagrams of a text in a dictionary; writes anagram.txt");
    cmd->add_option("--dic", o->dic, "Dictionary file (.dic, .DIC, .txt or .TXT)")->required();
    addLanguageOptions(*cmd, o->language, false);
    cmd->add_option("--min", o->minLength, "Shortest word used")->check(CLI::Range(1, 5))->capture_default_str();
    cmd->add_option("--max", o->maxLength, "Longest word used")->check(CLI::Range(4, 25))->capture_default_str();
    cmd->add_option("--words", o->maxWords, "Most words in one answer")->check(CLI::Range(1, 15))->capture_default_str();
    cmd->add_option("--answers", o->maxAnswers, "Answers after which the search stops (it writes one more)")
        ->check(CLI::Range(1000, 10000))
        ->capture_default_str();
    auto* given = cmd->add_option("--given", o->given, "Words every answer must contain (they count as one word)");
    // expected(0, 1) lets --verbs stand without a value; the option is then empty and run falls
    // back to AnagramSearch::kVerbsFile.
    auto* verbs = cmd->add_option("--verbs", o->verbs,
                                  "Every answer starts with a word of this list (default verbs.txt in the working "
                                  "directory; data/verbs.txt ships a Spanish one). Write --verbs=FILE, or put "
                                  "--verbs after TEXT, so that it does not take the text's first word")
                      ->expected(0, 1);
    auto* list = cmd->add_option("--list", o->list, "Every answer starts with a word of this word list");
    // At most one of --given, --verbs and --list may be given.
    given->excludes(verbs)->excludes(list);
    verbs->excludes(list);
    cmd->add_option("-o,--output", o->output, "Answer file ('-': standard output only)")->capture_default_str();
    cmd->add_option("TEXT", o->text, "The text to rearrange (names, words or a sentence)")->required();
    // The modes follow how often an option appeared, not its value, so a bare --verbs still
    // selects the verb search; ctx is captured by reference and must outlive the parse.
    cmd->callback([&ctx, o, given, verbs] { run(ctx, *o, verbs->count() > 0, given->count() > 0); });
}

}  // namespace bv::cli
