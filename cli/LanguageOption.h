#pragma once
// The language of the dict and anagram commands.
//
// A dictionary file does not record its language, and a word the chosen
// language cannot spell is dropped when the file is read. So the language is
// chosen explicitly where it can be: --language N, else the Sprog key of the
// rule file given with --rules, else $BRISVANE_LANGUAGE, else 9 (Spanish, the
// rule files' own default). A command that would write a dictionary without
// some of the words of a dictionary file it read (words the language cannot
// spell, or spells with other letters) refuses, names how many and which
// --language keeps them all, unless --drop-unknown says that losing them is
// wanted. From a word list a few such words are normal; it is refused only
// when another language clearly keeps more.
#include "cli/CliCommands.h"
#include "dictionary/WordFiles.h"

#include <string>

namespace bv::cli {

struct LanguageOption {
    int number = -1;  // -1: not given
    std::string rules;
    bool dropUnknown = false;

    // The language in force, and in `from` where it came from (for messages).
    int resolve(std::string* from = nullptr) const;
    // The same, saying which and why on stderr when --verbose is on.
    int resolve(const CliContext& ctx) const;
};

// Adds --language and --rules; `writes` adds --drop-unknown as well.
void addLanguageOptions(CLI::App& cmd, LanguageOption& o, bool writes);

// English name of a language number ("Spanish").
std::string languageName(int number);

// After reading `path` under `number`: true (and the reason printed, exit code
// 1) when words were dropped and the user did not allow it. For read-only
// commands (`writes` false) it only warns and answers false.
bool refuseLostWords(CliContext& ctx, const std::string& path, const LoadSummary& summary,
                     const LanguageOption& o, int number, bool writes);

}  // namespace bv::cli
