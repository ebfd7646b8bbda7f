/*
 * Opens a rule file's profile for reading and writes the named keys of section Skabelon back
 * through a fresh profile, which save flushes.
 */
#include "documents/RuleFile.h"

namespace bv {

// open_ is set even when the file is missing, since reading never fails.
RuleFile::RuleFile(std::string path) : profile_(std::move(path)), open_(true) {}

bool RuleFile::save(const std::string& path, const Names& names, std::string* error, std::string_view search,
                    std::string_view minScore) {
    IniProfile p(path);
    p.setString(kSection, kModelKey, names.model);
    p.setString(kSection, kTrieKey, names.trie);
    p.setString(kSection, kVejKey, names.vej);
    p.setString(kSection, kParametreKey, names.parametre);
    p.setString(kSection, kDestDirKey, names.destDir);
    p.setInt(kSection, kSprogKey, names.sprog);
    // Empty Search or MinScore texts are not written, so save leaves those keys alone.
    if (!search.empty()) p.setString(kSection, kSearchKey, search);
    if (!minScore.empty()) p.setString(kSection, kMinScoreKey, minScore);
    return p.flush(error);
}

}  // namespace bv
