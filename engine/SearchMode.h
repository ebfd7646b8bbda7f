#pragma once
// SearchMode: which search fills a work grid. The route search (Generator) walks
// the route stop by stop and is the default, so that a seed keeps giving the
// crosswords it always gave; the complete search (CompleteSearch) fills dense
// grids the route search cannot see through. The user chooses it on the command
// line (`build --search route|complete`) or in the rule file.
#include "engine/FillWorld.h"
#include "engine/Simpelarr.h"

#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace bv {

class Language;
class WordLemmas;

enum class SearchMode { Route, Complete };

// "route" / "complete".
std::string_view searchModeName(SearchMode mode);
// The mode of a name ("route" or "complete", letter case ignored); nullopt else.
std::optional<SearchMode> parseSearchMode(std::string_view name);

// One fill attempt in the given mode: the one place that chooses the search
// (both batches fill through it). The results are the route search's (1
// filled, below Generator::kUserLimit interrupted or refused, else a failed
// attempt).
// With world.lemmas (runs at a score floor), a fill in which two answers share
// a lemma (TAPA and TAPAR) is a failed attempt (0), the grid left filled for
// the caller to drop; a slot complete before the fill (forced words, the
// model's own) never fails one by itself, but no filled answer may share its
// lemma.
int fillGrid(const FillWorld& world, Simpelarr& grid, bool seeded, SearchMode mode);
// Do two answers of a filled grid share a lemma, leaving out pairs of slots
// that `before` (the grid's rows before the fill) already held whole.
bool answersShareLemma(const WordLemmas& lemmas, const Language& language, const Simpelarr& grid,
                       const std::vector<std::string>& before);

}  // namespace bv
