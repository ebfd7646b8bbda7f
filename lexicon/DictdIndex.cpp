/*
 * Reads a dictd index into its headwords, kept three ways: in first-seen file order, lower-cased
 * and sorted for has(), and as written and sorted for hasExact(). Both lookups are binary searches
 * over vectors that parse() rebuilds from scratch.
 */
#include "lexicon/DictdIndex.h"

#include "lexicon/Encoding.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <unordered_set>

namespace bv::lex {

bool DictdIndex::load(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why)) {
        *this = DictdIndex{};
        if (error) *error = path + ": " + why;
        return false;
    }
    parse(bytes);
    return true;
}

void DictdIndex::parse(std::string_view bytes) {
    *this = DictdIndex{};
    std::unordered_set<std::string> seen;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        // A line needs a non-empty headword followed by two tabs; for example "a\tb", with one
        // tab, is counted as a problem.
        if (t2 == std::string_view::npos || t1 == 0 || !Cp1252::isValidUtf8(line.substr(0, t1))) {
            ++problems_;
            continue;
        }
        const std::string_view head = line.substr(0, t1);
        if (head.substr(0, 10) == "00database" || head.substr(0, 11) == "00-database") continue;
        // A repeated headword keeps only the place of its first line.
        if (seen.emplace(head).second) headwords_.emplace_back(head);
    }
    lowerSorted_.reserve(headwords_.size());
    // lowerSorted_ may hold equal strings, since "Haus" and "haus" both become "haus";
    // binary_search still works on them.
    for (const std::string& h : headwords_) lowerSorted_.push_back(lowerUtf8(h));
    std::sort(lowerSorted_.begin(), lowerSorted_.end());
    exactSorted_ = headwords_;
    std::sort(exactSorted_.begin(), exactSorted_.end());
}

bool DictdIndex::hasExact(std::string_view word) const {
    return std::binary_search(exactSorted_.begin(), exactSorted_.end(), word);
}

bool DictdIndex::has(std::string_view word) const {
    return std::binary_search(lowerSorted_.begin(), lowerSorted_.end(), lowerUtf8(word));
}

}  // namespace bv::lex
