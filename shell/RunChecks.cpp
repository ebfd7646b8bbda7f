#include "shell/RunChecks.h"

#include "engine/Simpelarr.h"
#include "engine/WorkGrid.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace bv {

namespace {
// Counted from 1; wide enough for any coordinate a route file holds (INT_MAX + 1).
std::string at(int x, int y) {
    return "(" + std::to_string(static_cast<long long>(x) + 1) + "," + std::to_string(static_cast<long long>(y) + 1) +
           ")";
}
}  // namespace

std::string whyRunCannotSucceed(const RunWorld& run, bool routeSearch, const BogPoint* floored, int minScore) {
    const Kpoint& doc = run.document();
    if (!doc.damage().empty())
        return "the model " + (doc.modelFileName().empty() ? std::string("file") : doc.modelFileName()) + " " +
               doc.damage();
    if (doc.width() < 2 || doc.height() < 2 || doc.width() > Simpelarr::kMaxSide ||
        doc.height() > Simpelarr::kMaxSide)
        return "the model has " + std::to_string(doc.width()) + " x " + std::to_string(doc.height()) +
               " cells; a model has 2 to " + std::to_string(Simpelarr::kMaxSide) + " on each side";
    Simpelarr grid = workGridOf(doc, nullptr);
    bool anyClue = false;
    for (int y = 0; y < grid.height() && !anyClue; ++y)
        for (int x = 0; x < grid.width() && !anyClue; ++x) anyClue = grid.get(x, y) == BLOCK;
    if (!anyClue) return "the model has no clue cell (is it a crossword file that was read whole?)";
    if (!grid.deriveSlots()) return "the model has a word slot longer than a word can be";

    // (A run of one cell is no word: the crossing run fills it.)
    for (const EtOrd& slot : grid.slots())
        if (slot.len >= 2 && run.dictionary().ordstribe(slot.len).count() == 0)
            return "the dictionary has no word of " + std::to_string(slot.len) + " letters, which the slot at " +
                   at(slot.x, slot.y) + " needs";
    if (floored != nullptr)
        for (const EtOrd& slot : grid.slots())
            if (slot.len >= 2 && floored->ordstribe(slot.len).count() == 0)
                return "no word of " + std::to_string(slot.len) + " letters has a score of at least " +
                       std::to_string(minScore) + ", which the slot at " + at(slot.x, slot.y) +
                       " needs (lower the score floor)";

    if (!routeSearch) return {};
    const std::vector<Vejstop>& stops = run.route().stops();
    std::vector<bool> visited(static_cast<std::size_t>(grid.width() * grid.height()), false);
    int usable = 0;
    for (const Vejstop& stop : stops) {
        if (stop.isEndMarker()) break;
        if (stop.x >= grid.width() || stop.y < 0 || stop.y >= grid.height())
            return "route stop " + at(stop.x, stop.y) + " lies outside the model: the route does not belong to it";
        if (grid.get(stop.x, stop.y) == BLOCK)
            return "route stop " + at(stop.x, stop.y) + " lies on a clue cell: the route does not belong to the model";
        if (stop.ret != 0 && stop.ret != 1)
            return "route stop " + at(stop.x, stop.y) + " has direction " + std::to_string(stop.ret) +
                   ", but a stop goes across (0) or down (1): the route file is damaged";
        EtOrd* slot = grid.slotAt(stop.x, stop.y, stop.ret);
        if (slot == nullptr)
            return "route stop " + at(stop.x, stop.y) + " names no word slot: the route does not belong to the model";
        EtOrd found = *slot;
        grid.refreshSlot(found);
        for (int i = 0; i < found.len; ++i) {
            const int x = found.x + (found.ret ? 0 : i), y = found.y + (found.ret ? i : 0);
            if (grid.inside(x, y)) visited[static_cast<std::size_t>(y * grid.width() + x)] = true;
        }
        ++usable;
    }
    if (usable == 0) return "the route has no stop";
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.get(x, y) != BLOCK && !visited[static_cast<std::size_t>(y * grid.width() + x)])
                return "the route never fills the letter cell " + at(x, y) +
                       ", so every crossword would have an empty cell: the route does not belong to the model";
    return {};
}

std::string whyFloorCannotBeMet(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMillis);
    Simpelarr grid = workGridOf(doc, nullptr);
    if (!grid.deriveSlots()) return {};
    std::vector<EtOrd> slots;
    for (const EtOrd& slot : grid.slots())
        if (slot.len >= 2 && slot.len <= BogPoint::kMaxLength) slots.push_back(slot);
    if (slots.empty()) return {};
    // The floor's words of each length the grid needs, as letter codes (low five bits).
    std::map<int, std::vector<std::string>> words;
    for (const EtOrd& slot : slots) {
        auto& list = words[slot.len];
        if (!list.empty()) continue;
        for (int c = 0; c < 32; ++c)
            floored.ordstribe(slot.len).walkList(0, c, [&](const char* codes) {
                std::string w(codes, static_cast<std::size_t>(slot.len));
                for (char& ch : w) ch = static_cast<char>(static_cast<unsigned char>(ch) & 31);
                list.push_back(std::move(w));
                return true;
            });
    }
    // The letters each slot may still have at each position, and where the
    // cells are shared: (slot, position) of the across and the down slot.
    std::vector<std::vector<std::uint32_t>> allowed(slots.size());
    for (std::size_t s = 0; s < slots.size(); ++s) allowed[s].assign(static_cast<std::size_t>(slots[s].len), ~0u);
    struct Share {
        std::size_t a, ai, d, di;
    };
    std::vector<Share> shares;
    {
        std::map<std::pair<int, int>, std::pair<std::size_t, std::size_t>> across;
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (slots[s].ret == 0)
                for (int i = 0; i < slots[s].len; ++i)
                    across[{slots[s].x + i, slots[s].y}] = {s, static_cast<std::size_t>(i)};
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (slots[s].ret != 0)
                for (int i = 0; i < slots[s].len; ++i)
                    if (auto it = across.find({slots[s].x, slots[s].y + i}); it != across.end())
                        shares.push_back({it->second.first, it->second.second, s, static_cast<std::size_t>(i)});
    }
    // Only a slot whose letters were narrowed since it was last looked at is
    // looked at again; a slot with no narrowing yet shares its length's result.
    std::vector<bool> dirty(slots.size(), true);
    std::map<int, std::vector<std::uint32_t>> open;  // the letters of each length's words, unnarrowed
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (!dirty[s]) continue;
            dirty[s] = false;
            if (Clock::now() > deadline) return {};
            const auto& list = words[slots[s].len];
            const bool unnarrowed =
                std::all_of(allowed[s].begin(), allowed[s].end(), [](std::uint32_t m) { return m == ~0u; });
            std::vector<std::uint32_t> seen(allowed[s].size(), 0);
            bool any = false;
            if (auto it = open.find(slots[s].len); unnarrowed && it != open.end()) {
                seen = it->second;
                any = !list.empty();
            } else {
                for (const std::string& w : list) {
                    bool fits = true;
                    for (std::size_t i = 0; fits && i < w.size(); ++i) fits = (allowed[s][i] >> w[i]) & 1u;
                    if (!fits) continue;
                    any = true;
                    for (std::size_t i = 0; i < w.size(); ++i) seen[i] |= 1u << w[i];
                }
                if (unnarrowed) open[slots[s].len] = seen;
            }
            if (!any) {
                const EtOrd& slot = slots[s];
                return "no crossword can keep to the score floor " + std::to_string(minScore) + ": no word of " +
                       std::to_string(slot.len) + " letters scored at least " + std::to_string(minScore) +
                       " fits the slot at " + at(slot.x, slot.y) + " " + (slot.ret ? "down" : "across") +
                       " together with the words that cross it (lower the score floor)";
            }
            if (seen != allowed[s]) {
                allowed[s] = std::move(seen);
                changed = true;
            }
        }
        for (const Share& sh : shares) {
            const std::uint32_t both = allowed[sh.a][sh.ai] & allowed[sh.d][sh.di];
            if (both != allowed[sh.a][sh.ai]) dirty[sh.a] = changed = true;
            if (both != allowed[sh.d][sh.di]) dirty[sh.d] = changed = true;
            allowed[sh.a][sh.ai] = allowed[sh.d][sh.di] = both;
        }
    }
    return {};
}

}  // namespace bv
