// brisvane-cli dict: build dictionary files from word lists and question them.
//
//   dict import [--language N] [-o OUT.dic] FILE...   new dictionary from files, saved as .dic
//   dict info FILE                                     per-length statistics
//   dict grep FILE PATTERN                             words that fit a pattern, one a line; exit 1 when none
//   dict has FILE WORD...                              exit 0 when every word is stored
//   dict score DIC LIST                                set scores from a scored list (word;score)
//   dict score DIC --explain WORD...                   which sources gave a word its score
//   score --dic DIC FILE...                            a saved crossword's answers with their scores
//
// Word lists may be scored ("word;score", 0-100); import --lexicon gives the
// words without a score the tiers of the language's lexicon (lexicon/Lexicon.h),
// import --headwords the older two tiers of hunspell headwords.
//
// The language: see LanguageOption.h. An import that would drop words the
// language cannot spell writes nothing unless --drop-unknown is given.
//
// Words and patterns typed on the command line are UTF-8 and are converted to
// Windows-1252 before the language sees them; output goes back as UTF-8.
#include "cli/CliCommands.h"
#include "cli/LanguageOption.h"
#include "dictionary/BogPoint.h"
#include "dictionary/LexiconTiers.h"
#include "dictionary/WordFiles.h"
#include "lexicon/Lexicon.h"
#include "platform/TextFile.h"
#include "shell/AnswerScores.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bv::cli {

namespace {

namespace fs = std::filesystem;

struct DictOptions {
    LanguageOption language;
    std::string output;
    std::vector<std::string> files;
    std::string file;
    std::string pattern;
    std::vector<std::string> words;
    long long seed = -1;
    std::string headwords;      // import: a hunspell dictionary for the score tiers
    bool lexicon = false;       // import: the lexicon's tiers
    std::string shortWords;     // import, score --explain: the short-word list
    std::string lexiconRoot;    // import, score --explain: where /usr/share lies (tests)
    std::vector<std::string> explain;  // score --explain: words
    bool showScores = false;    // grep --scores
    int minScore = 0;           // grep --min-score
    std::string list;           // score: the scored list
};

std::int64_t fileBytes(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

// One line per file on stderr: what was read and what the language could not take.
void printSummary(const std::string& path, const LoadSummary& s) {
    std::int64_t others = s.words - s.stored - s.unknown - s.unfit;
    std::fprintf(stderr, "%s: %lld words read, %lld stored", ConsoleHost::forTerminal(path).c_str(),
                 static_cast<long long>(s.words),
                 static_cast<long long>(s.stored));
    if (others > 0) std::fprintf(stderr, ", %lld already stored", static_cast<long long>(others));
    if (s.unfit > 0) std::fprintf(stderr, ", %lld skipped for their length", static_cast<long long>(s.unfit));
    if (s.unknown > 0)
        std::fprintf(stderr, ", %lld skipped with letters the language cannot take (first: %s)",
                     static_cast<long long>(s.unknown), ConsoleHost::forTerminal(s.firstUnknown).c_str());
    std::fprintf(stderr, "\n");
}

// Reads a dictionary the way the Open command does: sized from the file.
// Failure: a message, the exit status 1, and nullptr.
std::unique_ptr<BogPoint> openDictionary(CliContext& ctx, const Language& language, const std::string& path,
                                         const LanguageOption& option) {
    // A dictionary that cannot be read, or is cut off, is named with the reason
    // instead of being used with part of its words.
    if (const std::string problem = checkWordFile(language, path, false); !problem.empty()) {
        std::fprintf(stderr, "brisvane-cli: %s: %s\n", ConsoleHost::forTerminal(path).c_str(),
                     ConsoleHost::forTerminal(problem).c_str());
        ctx.exitCode = 1;
        return nullptr;
    }
    auto dict = std::make_unique<BogPoint>(BogPoint::sizeForFile(fileBytes(path)), language, ctx.host);
    LoadSummary s;
    s.quiet = true;
    if (!loadWordFile(*dict, path, &s)) {
        ctx.exitCode = 1;
        return nullptr;
    }
    refuseLostWords(ctx, path, s, option, language.number(), false);
    return dict;
}

void runImport(CliContext& ctx, const DictOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    std::string out = o.output;
    if (out.empty()) out = fs::path(o.files.front()).stem().string() + ".dic";
    // A bad output (a device, a FIFO, a directory) is refused before the import.
    if (std::string reason; !TextFile::checkTarget(out, &reason)) {
        std::fprintf(stderr, "brisvane-cli: cannot write %s: %s; nothing written\n",
                     ConsoleHost::forTerminal(out).c_str(), ConsoleHost::forTerminal(reason).c_str());
        ctx.exitCode = 1;
        return;
    }
    TextFile::removeStaleTemporaries(fs::path(out).parent_path().string());
    std::int64_t bytes = 0;
    for (const auto& f : o.files) {
        // A list from which no word can be read (unreadable, empty, UTF-16)
        // would make an empty dictionary: it is refused with the reason.
        if (const std::string problem = checkWordFile(language, f, true); !problem.empty()) {
            std::fprintf(stderr, "brisvane-cli: %s: %s; nothing written\n", ConsoleHost::forTerminal(f).c_str(),
                         ConsoleHost::forTerminal(problem).c_str());
            ctx.exitCode = 1;
            return;
        }
        bytes += fileBytes(f);
    }
    BogPoint dict(BogPoint::sizeForFile(bytes), language, ctx.host);
    for (const auto& f : o.files) {
        LoadSummary s;
        s.quiet = true;
        // A long import shows that it goes on.
        s.progress = [&ctx, &f](std::int64_t words) {
            ctx.host.setStatusText(f + ": " + std::to_string(words) + " words read");
        };
        const bool read = loadWordFile(dict, f, &s);
        ctx.host.setStatusText("");
        ctx.host.endLiveLine();
        if (!read) {
            ctx.exitCode = 1;
            return;
        }
        if (!ctx.quiet) printSummary(f, s);
        if (refuseLostWords(ctx, f, s, o.language, language.number(), true)) return;
    }
    if (!o.headwords.empty()) {
        const std::int64_t found = applyHeadwordTiers(dict, o.headwords);
        if (found < 0) {
            ctx.exitCode = 1;
            return;
        }
        if (!ctx.quiet)
            std::fprintf(stderr, "%s: %lld of the words are headwords (score %d, others %d)\n",
                         ConsoleHost::forTerminal(o.headwords).c_str(), static_cast<long long>(found),
                         WordScores::kHeadword, WordScores::kOtherForm);
    }
    // One lexicon for the scores and the lemmas: its sources are read once.
    std::unique_ptr<lex::Lexicon> lexiconHolder;
    if (o.lexicon) {
        lexiconHolder = std::make_unique<lex::Lexicon>();
        lex::Lexicon& lexicon = *lexiconHolder;
        lexicon.open(lex::sourcesFor(language.number(), o.lexiconRoot), o.shortWords);
        if (!ctx.quiet)
            for (const std::string& n : lexicon.notes()) std::fprintf(stderr, "lexicon: %s\n", ConsoleHost::forTerminal(n).c_str());
        const TierSummary t = applyLexiconTiers(dict, lexicon, o.files);
        if (!ctx.quiet) {
            std::int64_t publishable = 0;
            for (int sc = 50; sc <= 100; ++sc) publishable += t.perScore[static_cast<std::size_t>(sc)];
            std::fprintf(stderr, "lexicon: %lld words scored, %lld of them 50 or more\n",
                         static_cast<long long>(t.judged), static_cast<long long>(publishable));
        }
    }
    Random random;
    if (o.seed >= 0)
        random.seed(static_cast<std::uint32_t>(o.seed));
    else
        random.seedFromClock();
    std::string reason;
    if (!saveDicFile(dict, out, random, reason)) {
        std::fprintf(stderr, "brisvane-cli: cannot write %s: %s; nothing written\n",
                     ConsoleHost::forTerminal(out).c_str(), ConsoleHost::forTerminal(reason).c_str());
        ctx.exitCode = 1;
        return;
    }
    if (o.lexicon) {
        // Which words are forms of one lemma, for the rule of runs at a floor.
        const WordLemmas lemmas = lemmasOf(dict, *lexiconHolder, o.files);
        std::string why;
        if (!lemmas.write(WordLemmas::fileFor(out), WordLemmas::checkOf(dict), language, &why)) {
            std::fprintf(stderr, "brisvane-cli: cannot write %s: %s\n",
                         ConsoleHost::forTerminal(WordLemmas::fileFor(out)).c_str(), ConsoleHost::forTerminal(why).c_str());
            ctx.exitCode = 1;
            return;
        }
        if (!ctx.quiet)
            std::fprintf(stderr, "%s: %zu words with lemmas\n", ConsoleHost::forTerminal(WordLemmas::fileFor(out)).c_str(),
                         lemmas.size());
    }
    if (!ctx.quiet)
        std::fprintf(stderr, "%s: %lld words\n", ConsoleHost::forTerminal(out).c_str(),
                 static_cast<long long>(dict.wordCount()));
}

// The words per score, named by the lexicon's tiers (docs/file-formats.md).
void printTiers(const BogPoint& dict) {
    long long per[101] = {};
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
        for (int c = 0; c < 32; ++c)
            dict.ordstribe(len).walkList(0, c, [&](const char* codes) {
                ++per[dict.scoreOfCodes(std::string_view(codes, static_cast<std::size_t>(len)))];
                return true;
            });
    auto nameOf = [](int score) -> std::string {
        for (const lex::TierInfo& t : lex::kTiers)
            if (t.score == score) return std::string(t.name);
        for (const lex::TierInfo& t : lex::kTiers)
            if (t.score - lex::kFormBelow == score) return "forms of the words of tier " + std::to_string(t.score);
        if (score == WordScores::kDefault) return "short-word list, or no score (the default)";
        return "short-word list or a scored list";
    };
    long long publishable = 0, all = 0;
    for (int sc = 0; sc <= 100; ++sc) {
        all += per[sc];
        if (sc >= 50) publishable += per[sc];
    }
    std::printf("Tiers (50 and above: a general solver knows the word):\n");
    for (int sc = 100; sc >= 0; --sc)
        if (per[sc] > 0) std::printf("  %3d %-40s %lld\n", sc, nameOf(sc).c_str(), per[sc]);
    std::printf("  publishable (50 or more): %lld of %lld words\n", publishable, all);
}

void runInfo(CliContext& ctx, const DictOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    auto dict = openDictionary(ctx, language, o.file, o.language);
    if (!dict) return;
    std::printf("%s\n", dict->statistics().c_str());
    // How many words have each score band (unscored words count as the default).
    if (!dict->scores().empty()) {
        long long bands[11] = {};
        for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
            for (int c = 0; c < 32; ++c)
                dict->ordstribe(len).walkList(0, c, [&](const char* codes) {
                    ++bands[dict->scoreOfCodes(std::string_view(codes, static_cast<std::size_t>(len))) / 10];
                    return true;
                });
        std::printf("Scores (%lld words scored, default %d):\n", static_cast<long long>(dict->scores().size()),
                    WordScores::kDefault);
        for (int b = 10; b >= 0; --b)
            if (bands[b] > 0) {
                if (b == 10) std::printf("  100: %lld\n", bands[b]);
                else std::printf("  %d-%d: %lld\n", b * 10, b * 10 + 9, bands[b]);
            }
        printTiers(*dict);
    }
}

// dict score --explain: the stored score of each word and what the lexicon's
// sources say of each spelling the language's word list has of it.
void runExplain(CliContext& ctx, const DictOptions& o, BogPoint& dict, const Language& language) {
    lex::Lexicon lexicon;
    const lex::LanguageSources sources = lex::sourcesFor(language.number(), o.lexiconRoot);
    lexicon.open(sources, o.shortWords);
    std::vector<std::string> lists;
    if (!sources.wordList.empty()) lists.push_back(sources.wordList);
    for (const std::string& w : o.explain) {
        const std::string external = Cp1252::fromUtf8(w);
        std::string shown = w;
        if (!dict.hasWord(external)) {
            std::printf("%s: not in the dictionary\n", ConsoleHost::forTerminal(shown).c_str());
            ctx.exitCode = 1;
            continue;
        }
        std::optional<int> stored;
        char codes[64];
        if (const int n = language.toCodesQuiet(external, codes, sizeof codes); n > 0 && n < 64)
            stored = dict.scores().find(std::string_view(codes, static_cast<std::size_t>(n)));
        std::printf("%s: score %s\n", ConsoleHost::forTerminal(shown).c_str(),
                    stored ? std::to_string(*stored).c_str() : ("none (counts as " + std::to_string(WordScores::kDefault) + ")").c_str());
        int best = -1;
        for (const std::string& spelling : spellingsOf(dict, external, lists)) {
            const lex::Lexicon::Judgement j = lexicon.judge(spelling);
            best = std::max(best, j.score);
            std::printf("  %s: %d, %s\n", ConsoleHost::forTerminal(spelling).c_str(), j.score,
                        ConsoleHost::forTerminal(j.tier).c_str());
            for (const std::string& e : j.evidence) std::printf("    %s\n", ConsoleHost::forTerminal(e).c_str());
        }
        if (stored && *stored != best)
            std::printf("  the dictionary's score is not the lexicon's (%d): it comes from a scored list\n", best);
    }
}

void runScoreList(CliContext& ctx, const DictOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    if (o.explain.empty() == o.list.empty()) {
        std::fprintf(stderr, "brisvane-cli: dict score takes either a scored list or --explain WORD...\n");
        ctx.exitCode = 2;
        return;
    }
    auto dict = openDictionary(ctx, language, o.file, o.language);
    if (!dict) return;
    if (!o.explain.empty()) {
        runExplain(ctx, o, *dict, language);
        return;
    }
    LoadSummary s;
    s.quiet = true;
    s.scoresOnly = true;
    if (!loadWordFile(*dict, o.list, &s)) {
        ctx.exitCode = 1;
        return;
    }
    refuseLostWords(ctx, o.list, s, o.language, language.number(), false);
    std::string out = o.output.empty() ? o.file : o.output;
    Random random;
    if (o.seed >= 0)
        random.seed(static_cast<std::uint32_t>(o.seed));
    else
        random.seedFromClock();
    if (!saveDicFile(*dict, out, random)) {
        ctx.exitCode = 1;
        return;
    }
    if (!ctx.quiet)
        std::fprintf(stderr, "%s: %lld words scored, %lld scored words not in the dictionary\n",
                     ConsoleHost::forTerminal(out).c_str(), static_cast<long long>(s.scored),
                     static_cast<long long>(s.notStored));
}

void runGrep(CliContext& ctx, const DictOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    const std::string pattern = Cp1252::fromUtf8(o.pattern);
    if (pattern.size() < BogPoint::kMinLength || pattern.size() > BogPoint::kMaxLength) {
        std::fprintf(stderr, "the pattern must have 2 to 25 characters\n");
        ctx.exitCode = 2;
        return;
    }
    // A character that is neither a letter nor an unknown-letter mark would cut
    // the search short without a word; refuse the pattern instead.
    for (char c : pattern) {
        if (c != ' ' && c != '.' && c != '?' && language.codeOf(static_cast<unsigned char>(c)) == 0) {
            std::fprintf(stderr, "the pattern has a character the language does not know: %s\n",
                         Cp1252::toUtf8(std::string(1, c)).c_str());
            ctx.exitCode = 2;
            return;
        }
    }
    auto dict = openDictionary(ctx, language, o.file, o.language);
    if (!dict) return;
    // Every match, one a line, so that the output feeds other tools; the
    // dialog's cut at 2500 characters is for its box, not for a terminal.
    Rotor rotor;
    long long found = 0;
    char external[BogPoint::kMaxLength + 1];
    dict->grepWords(rotor, pattern, [&](const char* codes) {
        std::string_view w(codes);
        const int score = dict->scoreOfCodes(w);
        if (score < o.minScore) return true;
        language.toExternal(w, external);
        if (o.showScores)
            std::printf("%s;%d\n", Cp1252::toUtf8(std::string_view(external, w.size())).c_str(), score);
        else
            std::printf("%s\n", Cp1252::toUtf8(std::string_view(external, w.size())).c_str());
        ++found;
        return true;
    });
    if (found == 0) ctx.exitCode = 1;
}

void runHas(CliContext& ctx, const DictOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    auto dict = openDictionary(ctx, language, o.file, o.language);
    if (!dict) return;
    bool all = true;
    for (const auto& w : o.words) {
        bool has = dict->hasWord(Cp1252::fromUtf8(w));
        std::printf("%s\t%s\n", w.c_str(), has ? "yes" : "no");
        all = all && has;
    }
    ctx.exitCode = all ? 0 : 1;
}

struct AnswerOptions {
    LanguageOption language;
    std::string dic;
    std::vector<std::string> files;
};

void runAnswerScores(CliContext& ctx, const AnswerOptions& o) {
    Language language;
    language.setLanguage(o.language.resolve(ctx), ctx.host);
    auto dict = openDictionary(ctx, language, o.dic, o.language);
    if (!dict) return;
    for (const std::string& f : o.files) {
        std::string bytes;
        std::vector<std::string> lines;
        if (TextFile::read(f, bytes)) lines = TextFile::splitLines(bytes);
        int w = 0, h = 0;
        if (lines.empty() || std::sscanf(lines[0].c_str(), "%d\t%d", &w, &h) != 2 || h < 1 ||
            lines.size() < static_cast<std::size_t>(h) + 1) {
            std::fprintf(stderr, "brisvane-cli: %s: no basic crossword\n", ConsoleHost::forTerminal(f).c_str());
            ctx.exitCode = 1;
            continue;
        }
        const AnswerSummary a =
            scoreAnswers(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + h), *dict);
        std::printf("%s: %d answers, lowest score %d, mean score %.1f\n", f.c_str(),
                    static_cast<int>(a.answers.size()), a.lowest, a.mean);
        for (const ScoredAnswer& s : a.answers) {
            const std::string score = s.score ? std::to_string(*s.score) : std::string("-");
            std::printf("%s\t%s\t(%d,%d) %s\n", score.c_str(), Cp1252::toUtf8(s.word).c_str(), s.x, s.y,
                        s.across ? "across" : "down");
        }
    }
}

}  // namespace

void addDictCommands(CLI::App& app, CliContext& ctx) {
    auto opts = std::make_shared<DictOptions>();
    CLI::App* dict = app.add_subcommand("dict", "Build dictionary files (.dic) and search them");
    dict->require_subcommand(1);
    auto addLanguage = [&](CLI::App* sub, bool writes = false) { addLanguageOptions(*sub, opts->language, writes); };

    CLI::App* import = dict->add_subcommand("import", "Make a .dic file from word lists or dictionary files");
    addLanguage(import, true);
    import->add_option("-o,--output", opts->output, "The .dic file to write (default: the first file's name with .dic, in the current directory)");
    import->add_option("--seed", opts->seed, "Seed of the random order and filler (default: the clock)");
    import->add_option("--headwords", opts->headwords,
                       "A hunspell dictionary (.dic): words without a score score " +
                           std::to_string(WordScores::kHeadword) + " when they are its headwords, else " +
                           std::to_string(WordScores::kOtherForm));
    import->add_flag("--lexicon", opts->lexicon,
                     "Score the words without a score by the tiers of the language's lexicon (thesaurus, hunspell, "
                     "bilingual dictionary, training text; see docs/file-formats.md)");
    import->add_option("--short-words", opts->shortWords, "The language's short-word list (data/words/<name>.txt) for --lexicon");
    import->add_option("--lexicon-root", opts->lexiconRoot, "A folder standing for / where the lexicon's sources are looked for")
        ->group("");
    import->add_option("files", opts->files, "Word lists (UTF-8 or Windows-1252; word;score lines give scores) or .dic files")->required();
    import->callback([&ctx, opts] { runImport(ctx, *opts); });

    CLI::App* info = dict->add_subcommand("info", "Show the words per length of a dictionary");
    addLanguage(info);
    info->add_option("file", opts->file, "Dictionary or word list")->required();
    info->callback([&ctx, opts] { runInfo(ctx, *opts); });

    CLI::App* grep = dict->add_subcommand("grep", "List the words that fit a pattern ('.' or '?' for unknown letters)");
    addLanguage(grep);
    grep->add_option("file", opts->file, "Dictionary or word list")->required();
    grep->add_option("pattern", opts->pattern, "Pattern of 2 to 25 characters")->required();
    grep->add_flag("--scores", opts->showScores, "Show each word's score (word;score)");
    grep->add_option("--min-score", opts->minScore, "Only words scored at least this")->check(CLI::Range(0, 100));
    grep->callback([&ctx, opts] { runGrep(ctx, *opts); });

    CLI::App* has = dict->add_subcommand("has", "Check words; exit 0 when all of them are stored");
    addLanguage(has);
    has->add_option("file", opts->file, "Dictionary or word list")->required();
    has->add_option("words", opts->words, "Words to look up")->required();
    has->callback([&ctx, opts] { runHas(ctx, *opts); });

    CLI::App* score = dict->add_subcommand("score", "Set the scores of a dictionary's words from a scored list (word;score)");
    addLanguage(score);
    score->add_option("file", opts->file, "Dictionary (.dic)")->required();
    score->add_option("list", opts->list, "Scored word list: one word;score (0-100) a line");
    score->add_option("--explain", opts->explain, "Say which sources gave these words their scores (nothing is written)")
        ->excludes("list");
    score->add_option("--short-words", opts->shortWords, "The language's short-word list, for --explain");
    score->add_option("--lexicon-root", opts->lexiconRoot, "A folder standing for / where the lexicon's sources are looked for")
        ->group("");
    score->add_option("-o,--output", opts->output, "The .dic file to write (default: the dictionary itself)");
    score->add_option("--seed", opts->seed, "Seed of the random filler (default: the clock)");
    score->callback([&ctx, opts] { runScoreList(ctx, *opts); });

    auto answers = std::make_shared<AnswerOptions>();
    CLI::App* scoreCmd = app.add_subcommand("score", "List a saved crossword's answers with their scores, lowest first");
    addLanguageOptions(*scoreCmd, answers->language, false);
    scoreCmd->add_option("--dic", answers->dic, "The dictionary whose scores count")->required();
    scoreCmd->add_option("files", answers->files, "Saved basic crosswords")->required();
    scoreCmd->callback([&ctx, answers] { runAnswerScores(ctx, *answers); });
}

}  // namespace bv::cli
