/*
 * Works out which language is in force by going down a chain of sources, and turns language
 * numbers into names. After a file is loaded, it decides whether the words that were dropped
 * should block the write. To decide, it loads the same file again under each other language and
 * compares how many words each one loses. A dictionary file is told apart from a word list only by
 * the file's first byte.
 */
#include "cli/LanguageOption.h"

#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "platform/IniProfile.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bv::cli {

namespace {

// The order in which other languages are tried. Because the loss must be strictly smaller to win,
// the earlier language wins a tie.
constexpr int kLanguages[] = {Language::kSpanish, Language::kDanish,    Language::kGerman, Language::kSwedish,
                              Language::kNorwegian, Language::kIcelandic, Language::kEnglish};

// Words of `path` that language `number` cannot spell or spells otherwise.
std::int64_t unknownUnder(CliContext& ctx, const std::string& path, int number) {
    Language language;
    language.setLanguage(number, ctx.host);
    std::error_code ec;
    // If the size cannot be read, the dictionary is sized as for an empty file, and loadWordFile
    // decides what happens next.
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    BogPoint dict(BogPoint::sizeForFile(ec ? 0 : bytes), language, ctx.host);
    LoadSummary s;
    s.quiet = true;
    // -1 marks a file that could not be loaded under this language, and the caller skips that
    // language.
    if (!loadWordFile(dict, path, &s)) return -1;
    // This is the same measure as `lost` in refuseLostWords, so the two counts can be compared
    // directly.
    return s.unknown + s.altered;
}

}  // namespace

int LanguageOption::resolve(std::string* from) const {
    auto say = [&](const std::string& where) {
        if (from) *from = where;
    };
    // -1 is the "not given" value, and the option's range check keeps any given value between 0
    // and 10.
    if (number >= 0) {
        say("--language");
        return number;
    }
    if (!rules.empty()) {
        IniProfile profile(rules);
        say("the Sprog key of " + rules);
        // A rule file with no Sprog key gives Spanish, the same as the final default.
        return profile.getInt("Skabelon", "Sprog", Language::kSpanish);
    }
    if (const char* env = std::getenv("BRISVANE_LANGUAGE"); env && *env) {
        say("BRISVANE_LANGUAGE");
        // std::atoi gives 0 for text that does not start with a number.
        return std::atoi(env);
    }
    say("the default");
    return Language::kSpanish;
}

int LanguageOption::resolve(const CliContext& ctx) const {
    std::string from;
    const int n = resolve(&from);
    if (ctx.verbose) std::fprintf(stderr, "brisvane-cli: language %d (%s), from %s\n", n, languageName(n).c_str(), from.c_str());
    return n;
}

void addLanguageOptions(CLI::App& cmd, LanguageOption& o, bool writes) {
    cmd.add_option("--language", o.number,
                   "Language of the words: 0 Danish, 2 German, 3 Swedish, 4 Norwegian, 5 Icelandic, 9 Spanish, "
                   "10 English (default: the rule file's of --rules, else $BRISVANE_LANGUAGE, else 9)")
        ->check(CLI::Range(0, 10));
    cmd.add_option("--rules", o.rules, "Take the language from this rule file's Sprog key")
        ->check(CLI::ExistingFile);
    if (writes)
        cmd.add_flag("--drop-unknown", o.dropUnknown,
                     "Write the result even when words with letters the language cannot spell are dropped");
}

std::string languageName(int number) {
    switch (number) {
        case Language::kDanish: return "Danish";
        case Language::kGerman: return "German";
        case Language::kSwedish: return "Swedish";
        case Language::kNorwegian: return "Norwegian";
        case Language::kIcelandic: return "Icelandic";
        case Language::kSpanish: return "Spanish";
        case Language::kEnglish: return "English";
        default: return "language " + std::to_string(number);
    }
}

bool refuseLostWords(CliContext& ctx, const std::string& path, const LoadSummary& summary, const LanguageOption& o,
                     int number, bool writes) {
    // Lines of a scored list with a bad score: the words are stored all the
    // same, so they are told, not refused.
    if (summary.scoreProblems > 0) {
        std::fprintf(stderr, "%s: %lld line(s) with a bad score (the words are stored without it):\n",
                     ConsoleHost::forTerminal(path).c_str(), static_cast<long long>(summary.scoreProblems));
        for (const std::string& m : summary.scoreMessages)
            std::fprintf(stderr, "  %s\n", ConsoleHost::forTerminal(m).c_str());
        // The ellipsis shows that scoreMessages holds fewer lines than the number of problems
        // counted.
        if (summary.scoreProblems > static_cast<std::int64_t>(summary.scoreMessages.size()))
            std::fprintf(stderr, "  ...\n");
    }
    const std::int64_t lost = summary.unknown + summary.altered;
    if (lost == 0) return false;
    // Only the first byte is read. If the file cannot be opened, first stays 0 and the file is
    // treated as a word list.
    char first = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        first = static_cast<char>(std::fgetc(f));
        std::fclose(f);
    }
    // Every word of a dictionary file was a stored word: losing any is a loss.
    // A word list often holds a few words no language takes (abbreviations,
    // "AA's", a "Château" among German words); it is refused only when another
    // language clearly keeps more: half the loss, and at least 1% of the words.
    const bool dicFile = first == '=';
    int best = -1;
    std::int64_t bestLost = lost;
    // Each language here loads the whole file again. The loop stops early at a language that loses
    // nothing, since no language can do better than that.
    for (int other : kLanguages) {
        if (other == number) continue;
        const std::int64_t n = unknownUnder(ctx, path, other);
        if (n >= 0 && n < bestLost) best = other, bestLost = n;
        if (n == 0) break;
    }
    // Example for a word list of 2000 words with 40 lost: a best loss of 10 gives 20 < 40 and 30
    // >= max(10, 20), so it is the wrong language. A best loss of 25 gives 50, which is not below
    // 40, so it is not.
    const bool wrongLanguage =
        dicFile ? true
                : (best >= 0 && bestLost * 2 < lost && lost - bestLost >= std::max<std::int64_t>(10, summary.words / 100));
    std::string from;
    o.resolve(&from);
    std::string advice;
    // For a dictionary file, a language is suggested only if it loses nothing. For a word list,
    // one is suggested whenever the list was judged to be in the wrong language.
    if (best >= 0 && (dicFile ? bestLost == 0 : wrongLanguage))
        advice = "--language " + std::to_string(best) + " (" + languageName(best) + ") keeps " +
                 (bestLost == 0 ? std::string("them all") : "all but " + std::to_string(bestLost));
    else if (dicFile)
        advice = "no language keeps them all";
    std::string what;
    if (summary.unknown > 0)
        what = std::to_string(summary.unknown) + " word(s) with letters that " + languageName(number) +
               " cannot spell (first: " + summary.firstUnknown + ")";
    if (summary.altered > 0)
        what += (what.empty() ? "" : " and ") + std::to_string(summary.altered) + " word(s) that " +
                languageName(number) + " spells with other letters (first: " + summary.firstAltered + ")";
    const bool refuse = writes && wrongLanguage && !o.dropUnknown;
    // Read-only commands always go on to the warning, but without the refusal text.
    if (!wrongLanguage && writes) return false;  // the import's summary has said what was skipped
    std::fprintf(stderr, "brisvane-cli: %s: %s under --language %d (from %s)%s%s%s\n",
                 ConsoleHost::forTerminal(path).c_str(), ConsoleHost::forTerminal(what).c_str(), number,
                 from.c_str(), advice.empty() ? "" : "; ", advice.c_str(),
                 refuse ? ". Nothing was written; give the right --language, or --drop-unknown to lose them"
                        : (writes ? "; they are lost (--drop-unknown)" : ""));
    // Refusing sets exit status 1 here, so the caller only has to stop before writing.
    if (refuse) ctx.exitCode = 1;
    return refuse;
}

}  // namespace bv::cli
