#include "engine/SearchMode.h"

#include "engine/CompleteSearch.h"
#include "engine/Generator.h"

#include <cctype>

namespace bv {

std::string_view searchModeName(SearchMode mode) { return mode == SearchMode::Complete ? "complete" : "route"; }

std::optional<SearchMode> parseSearchMode(std::string_view name) {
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
    if (mode == SearchMode::Complete) return runCompleteFill(world, grid, seeded);
    return runFill(world, grid, seeded);
}

}  // namespace bv
