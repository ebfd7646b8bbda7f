#pragma once
// Morphology: a hunspell dictionary (`<lang>.aff` + `<lang>.dic`, Debian's
// hunspell-* packages in /usr/share/hunspell) opened through libhunspell, for
// the questions the scores, the stem rule and the clue suggestions ask.
//
// Words in and out are UTF-8 (the dictionaries of the shipped languages are
// UTF-8; one in another encoding is read through Windows-1252 at the
// boundary). Case: hunspell accepts the capitalised and all-capital forms of a
// lower-case entry, but not the lower-case form of a capitalised one (a proper
// name); isKnownLowerCase is the question that tells them apart.
//
// Failure: open answers false with the reason when either file is missing or
// unreadable; every question on a Morphology that is not open answers "not
// known" (false, empty). Hunspell itself reads a damaged .aff/.dic as far as
// it can and never fails on a word.
//
// Threads: every member may be called from several threads (one lock around
// the library, which is not reentrant). Not copyable.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace bv::lex {

class Morphology {
public:
    // One way hunspell explains a word: its stem (the dictionary entry), the
    // prefix it added (empty for none) and the affix flags it applied (empty
    // when the word is the entry itself).
    struct Analysis {
        std::string stem;
        std::string prefix;
        std::string flags;
        bool isEntry() const { return prefix.empty() && flags.empty(); }
    };

    Morphology();
    ~Morphology();
    Morphology(const Morphology&) = delete;
    Morphology& operator=(const Morphology&) = delete;

    // Opens `affPath` and `dicPath`; false (and closed) with the reason in `error`.
    bool open(const std::string& affPath, const std::string& dicPath, std::string* error = nullptr);
    // The same for "<dir>/<name>.aff" and "<dir>/<name>.dic" (e.g. "es_ES").
    bool openNamed(const std::string& dir, const std::string& name, std::string* error = nullptr);
    bool isOpen() const;

    // Does hunspell accept the word as written.
    bool isKnown(std::string_view word) const;
    // Does it accept the lower-case form: false for proper names, abbreviations
    // in capitals and unknown words.
    bool isKnownLowerCase(std::string_view word) const;
    // Every analysis of the lower-case form of the word; when it has none, of
    // the word as written (a capitalised entry: a German noun, a name).
    std::vector<Analysis> analyze(std::string_view word) const;
    // The stems of those analyses, each once, as the .dic spells them.
    std::vector<std::string> stems(std::string_view word) const;
    // The lemmas of a word for the stem rule: the stems of the analyses that
    // add no prefix (a plural, a feminine, a verb form point to their entry; a
    // word built with a prefix is a word of its own), plus the word itself when
    // it is an entry. Each once, as the .dic spells them.
    std::vector<std::string> lemmas(std::string_view word) const;
    // Is the word (or its lower-case form) an entry of the .dic as written (no affix applied).
    bool isEntry(std::string_view word) const;

    // `word` put into the form `like` has relative to its own lemma (CASAS is
    // the plural of CASA: generate("vivienda", "casas") gives "viviendas").
    // Hunspell's own generation first; when it has nothing (dictionaries
    // without morphological fields), the ending `like` adds to its lemma is
    // moved onto `word`, and kept only when hunspell knows the result as a form
    // of `word`. Empty when no form is found.
    std::vector<std::string> generate(std::string_view word, std::string_view like) const;

private:
    std::string toDic(std::string_view utf8) const;
    std::string fromDic(const std::string& s) const;

    mutable std::mutex mutex_;
    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
};

}  // namespace bv::lex
