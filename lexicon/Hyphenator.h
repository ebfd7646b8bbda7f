#pragma once
// Hyphenator: where a word may be broken at the end of a line, by the
// hyphenation patterns of its language (the pattern files of libhyphen, as
// Debian's hyphen-es, -da, -de, -sv, -is and -en-us packages install them in
// /usr/share/hyphen; $BRISVANE_HYPHEN_DIR names another folder).
//
// A pattern file is checked before libhyphen sees it: a regular file of at
// most 4 MiB whose first line names its character set (UTF-8 or ISO8859-1),
// then comments, the libhyphen keywords (the hyphen minima, NOHYPHEN with a
// short list, NEXTLEVEL) and plain patterns (letters, digits and '.'), no
// line longer than 200 bytes. Anything else (a replacement pattern, a control
// character, text that is not of its character set) is
// refused with a reason and no patterns are loaded, so hostile files never
// reach the library's parser.
//
// breaks() answers the code-point positions after which a word of UTF-8 text
// may take a hyphen. Words are taken in any case (the patterns are lower
// case); a word the patterns cannot spell (a letter outside the file's
// character set, a digit, more than 60 letters) has no break points.
//
// The object shares its loaded patterns between copies (read-only after
// load); it may be used from one thread at a time per copy. Nothing throws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

class Hyphenator {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxLine = 200;
    static constexpr std::size_t kMaxWord = 60;  // code points

    // The patterns of one file; nullopt with a reason (UTF-8) when the file
    // cannot be read or is refused.
    static std::optional<Hyphenator> load(const std::string& path, std::string* error = nullptr);
    // The same from the bytes of a pattern file (handed to the library as a
    // stream in memory; no file is written).
    static std::optional<Hyphenator> fromBytes(std::string_view bytes, std::string* error = nullptr);
    // The patterns of a language, by its code ("es", "da", "de", "sv", "is",
    // "en") or its number in the rule files (9 Spanish, 0 Danish, …) or name
    // ("spanish", "español", …), from patternDirectory(). nullopt with a reason
    // for an unknown language or a missing pattern file.
    static std::optional<Hyphenator> forLanguage(std::string_view language, std::string* error = nullptr);
    // The two-letter code of a language as forLanguage takes it, "" when unknown.
    static std::string languageCode(std::string_view language);
    // $BRISVANE_HYPHEN_DIR, else /usr/share/hyphen.
    static std::string patternDirectory();

    // Checks the bytes of a pattern file as load() does; "" when they pass.
    static std::string check(std::string_view bytes);

    // Code-point positions i (1 <= i < letters) after which `word` may break.
    std::vector<int> breaks(std::string_view utf8Word) const;

private:
    struct Patterns;
    std::shared_ptr<const Patterns> patterns_;
};

}  // namespace bv
