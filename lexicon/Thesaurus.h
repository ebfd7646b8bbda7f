#pragma once
// Thesaurus: a LibreOffice thesaurus data file (`th_<lang>.dat` of the Debian
// packages mythes-*) held in memory.
//
// The file: a first line naming its encoding (UTF-8, ISO8859-1, ...), then
// entries, each a line "headword|N" followed by N meaning lines
// "(part of speech)|synonym|synonym|..." ("-" when no part of speech is given).
// A synonym may carry a note in parentheses after it ("feliz (similar term)");
// synonyms() hands it out without the note. The .idx file beside it is not
// needed (the whole file is read once).
//
// Everything handed out is UTF-8, converted from the file's encoding, spelled
// as the file spells it (headwords mostly lower case; synonyms keep capitals,
// so a proper name stays recognisable). The views point into this object and
// stay valid until the next load/parse or its destruction. To reach the core's
// Windows-1252, pass a word through Cp1252::fromUtf8.
//
// Failure: load/parse answer false, with the reason in `error`, for a file
// that cannot be read or names an encoding this program does not read; then
// the thesaurus is empty. Damaged entries (a headword line without a count, a
// count beyond the file's end, an empty headword) are skipped and counted in
// problems(); what could be read stays.
//
// Threads: const members from any number of threads; load/parse alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv::lex {

class Thesaurus {
public:
    struct Meaning {
        std::string_view partOfSpeech;           // "(sust.)", "-" ... as written
        std::vector<std::string_view> synonyms;  // notes in parentheses removed
    };

    // A count above this on a headword line is damage, not data.
    static constexpr int kMaxMeanings = 1000;

    bool load(const std::string& path, std::string* error = nullptr);
    bool parse(std::string_view bytes, std::string* error = nullptr);

    // The encoding named by the file's first line, as written.
    const std::string& encoding() const { return encoding_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t problems() const { return problems_; }

    // The meanings of a headword as written; when it has none, those of its
    // lower-case form. Empty when the thesaurus lacks it.
    std::vector<Meaning> meaningsOf(std::string_view headword) const;
    bool hasHeadword(std::string_view headword) const;

    // Visits every headword once per entry, in file order.
    template <class F>
    void forEachHeadword(F&& f) const {
        for (const Entry& e : entries_) f(std::string_view(text_).substr(e.headOffset, e.headLength));
    }
    // Visits every synonym of every meaning (notes removed), as often as it occurs.
    template <class F>
    void forEachSynonym(F&& f) const {
        for (const Entry& e : entries_)
            for (const Meaning& m : meaningsAt(e))
                for (std::string_view s : m.synonyms) f(s);
    }

    // "feliz (similar term)" -> "feliz"; blanks around the word removed.
    static std::string_view plainTerm(std::string_view synonym);

private:
    struct Entry {
        std::uint32_t headOffset = 0, headLength = 0;
        std::uint32_t meaningsOffset = 0;  // start of its first meaning line
        std::uint32_t meaningCount = 0;
    };
    std::vector<Meaning> meaningsAt(const Entry& e) const;
    const Entry* findExact(std::string_view headword, std::size_t* count) const;

    std::string text_;  // the whole file in UTF-8, line ends LF
    std::string encoding_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> sorted_;  // entry numbers sorted by headword
    std::size_t problems_ = 0;
};

}  // namespace bv::lex
