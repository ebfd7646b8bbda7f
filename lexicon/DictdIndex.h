#pragma once
// DictdIndex: the headwords of a dictd index (`/usr/share/dictd/*.index`, the
// Debian dict-freedict-* packages): one line per entry, "headword<TAB>offset
// <TAB>length" (offset and length in dictd's base 64). The definitions
// themselves (.dict.dz) are not read.
//
// Headwords are handed out as UTF-8, as written (case kept); the "00database"
// entries dictd keeps for itself are left out. Lines without two tabs or with
// invalid UTF-8 are skipped and counted.
//
// Failure: load answers false with the reason when the file cannot be read.
// Threads: const members from any number of threads; load/parse alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bv::lex {

class DictdIndex {
public:
    bool load(const std::string& path, std::string* error = nullptr);
    void parse(std::string_view bytes);

    // The headwords in file order, each once.
    const std::vector<std::string>& headwords() const { return headwords_; }
    // Is the word (any case) a headword.
    bool has(std::string_view word) const;
    // Is the word a headword spelled exactly so.
    bool hasExact(std::string_view word) const;
    std::size_t problems() const { return problems_; }

private:
    std::vector<std::string> headwords_;
    std::vector<std::string> lowerSorted_;
    std::vector<std::string> exactSorted_;
    std::size_t problems_ = 0;
};

}  // namespace bv::lex
