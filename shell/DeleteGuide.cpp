/*
 * Counts and deletes the crossword files of the delete guide's six models in one directory. list
 * walks the directory and keeps the names that match a pattern and pass the file checks, in sorted
 * order. count and deleteModel both build on list, using the pattern of one model or the total
 * pattern. The text helpers fill the number, and for the confirmation the folder, into the guide's
 * fixed texts.
 */
#include "shell/DeleteGuide.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace bv {

namespace {

// Only A to Z are folded, so accented or other non-ASCII bytes must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string replaceFirst(std::string s, std::string_view what, std::string_view with) {
    const auto at = s.find(what);
    // Only the first occurrence is replaced, and a string without it comes back unchanged.
    if (at != std::string::npos) s.replace(at, what.size(), with);
    return s;
}

bool listable(const fs::directory_entry& e) {
    std::error_code ec;
    // symlink_status examines the entry itself, so a symbolic link is never listed, even when it
    // points to a regular file.
    const auto st = e.symlink_status(ec);
    if (ec || !fs::is_regular_file(st)) return false;
    // Only the owner's write bit is tested. A file without it is treated as protected.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) return false;
    const std::string name = e.path().filename().string();
    return !name.empty() && name[0] != '.';
}

}  // namespace

const std::array<DeleteGuideModel, 6>& DeleteGuide::models() {
    // The position in this table is the model index 0..5 that count, deleteModel and buttonText
    // use.
    static const std::array<DeleteGuideModel, 6> table{{
        {107, "Borrar\n%d\nModelo 1", "x10_???.010", 10, 10},
        {108, "Borrar\n%d\nModelo 2", "x10_???.013", 10, 13},
        {109, "Borrar\n%d\nModelo 3", "x19_???.025", 19, 25},
        {110, "Borrar\n%d\nModelo 4", "x18_???.015", 18, 15},
        {111, "Borrar\n%d\nModelo 5", "x13_???.010", 13, 10},
        {112, "Borrar\n%d\nModelo 6", "x10_???.024", 10, 24},
    }};
    return table;
}

bool DeleteGuide::matches(std::string_view pattern, std::string_view name) {
    // Iterative wildcard match with one back-track point for the last '*'.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch after a '*', the star takes one more name character and matching
            // resumes just after it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> DeleteGuide::list(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const auto& e : it) {
        const std::string name = e.path().filename().string();
        if (matches(pattern, name) && listable(e)) names.push_back(name);
    }
    // Sorting makes the result independent of the order in which the directory yields entries.
    std::sort(names.begin(), names.end());
    return names;
}

DeleteGuideCounts DeleteGuide::count(const std::string& dir) {
    DeleteGuideCounts c;
    c.total = static_cast<int>(list(dir, kTotalPattern).size());
    for (size_t i = 0; i < models().size(); ++i)
        c.models[i] = static_cast<int>(list(dir, models()[i].pattern).size());
    return c;
}

int DeleteGuide::deleteModel(const std::string& dir, int index) {
    // An index out of range deletes nothing and answers 0.
    if (index < 0 || index >= static_cast<int>(models().size())) return 0;
    int deleted = 0;
    for (const auto& name : list(dir, models()[static_cast<size_t>(index)].pattern)) {
        std::error_code ec;
        // A file counts only when remove reports it gone with no error. A failure is skipped and
        // the loop goes on.
        if (fs::remove(fs::path(dir) / name, ec) && !ec) ++deleted;
    }
    return deleted;
}

std::string DeleteGuide::totalText(int n) { return replaceFirst(std::string(kTotalText), "%d", std::to_string(n)); }

std::string DeleteGuide::buttonText(int index, int n) {
    // The index is not checked here, so callers must keep it within 0..5.
    return replaceFirst(std::string(models()[static_cast<size_t>(index)].label), "%d", std::to_string(n));
}

std::string DeleteGuide::confirmText(int n, std::string_view dir) {
    // %d is filled first, then %s, so a directory name holding "%d" is not touched.
    return replaceFirst(replaceFirst(std::string(kConfirmText), "%d", std::to_string(n)), "%s", dir);
}

}  // namespace bv
