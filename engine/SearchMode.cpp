/*
 * Picks the route search or the complete search for one fill attempt and, when lemma data is
 * given, turns a successful fill into a failed one if two answers share a lemma group. fillGrid
 * saves the rows before the fill so that answersShareLemma can tell answers the grid held already
 * from those the search wrote.
 */
#include "engine/SearchMode.h"

#include "engine/CompleteSearch.h"
#include "engine/Generator.h"

#include "dictionary/BogPoint.h"
#include "dictionary/WordLemmas.h"

#include <cctype>
#include <unordered_set>

namespace bv {

std::string_view searchModeName(SearchMode mode) { return mode == SearchMode::Complete ? "complete" : "route"; }

std::optional<SearchMode> parseSearchMode(std::string_view name) {
    // Lower-cases each name byte and compares it with the all-lower-case literal, so "Route" and
    // "ROUTE" both match.
    auto same = [&](std::string_view word) {
        if (name.size() != word.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != word[i]) return false;
        return true;
    };
    if (same("route")) return SearchMode::Route;
    if (same("complete")) return SearchMode::Complete;
    return std::nullopt;
}

int fillGrid(const FillWorld& world, Simpelarr& grid, bool seeded, SearchMode mode) {
    if (world.lemmas == nullptr) {
        if (mode == SearchMode::Complete) return runCompleteFill(world, grid, seeded);
        return runFill(world, grid, seeded);
    }
    // The rows are saved before the search changes the grid; only a result of 1 is checked, other
    // results pass through unchanged.
    const std::vector<std::string> before = grid.rowTexts();
    const int r = mode == SearchMode::Complete ? runCompleteFill(world, grid, seeded) : runFill(world, grid, seeded);
    if (r == 1 && answersShareLemma(*world.lemmas, world.dictionary.language(), grid, before)) return 0;
    return r;
}

bool answersShareLemma(const WordLemmas& lemmas, const Language& language, const Simpelarr& grid,
                       const std::vector<std::string>& before) {
    auto wasWhole = [&](const EtOrd& s) {
        // A slot counts as held already when each of its cells was non-BLANK in `before`; a cell
        // outside the saved rows makes it not held.
        for (int k = 0; k < s.len; ++k) {
            const int x = s.x + (s.ret == kAcross ? k : 0), y = s.y + (s.ret == kAcross ? 0 : k);
            if (y < 0 || static_cast<std::size_t>(y) >= before.size() || x < 0 ||
                static_cast<std::size_t>(x) >= before[static_cast<std::size_t>(y)].size() ||
                before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == BLANK)
                return false;
        }
        return true;
    };
    // The given answers first: they may share lemmas among themselves.
    std::unordered_set<std::uint32_t> taken;
    // Groups of held answers are collected with no conflict test, so two held answers sharing a
    // lemma never fail the fill; slots shorter than two cells are skipped.
    for (const EtOrd& s : grid.slots())
        if (s.len >= 2 && wasWhole(s))
            for (std::uint32_t id : lemmas.groupsOf(language, s.word())) taken.insert(id);
    for (const EtOrd& s : grid.slots()) {
        if (s.len < 2 || wasWhole(s)) continue;
        // insert fails when a held answer or an earlier filled one took the id already, e.g. held
        // TAPA and filled TAPAR with a common group.
        for (std::uint32_t id : lemmas.groupsOf(language, s.word()))
            if (!taken.insert(id).second) return true;
    }
    return false;
}

}  // namespace bv
