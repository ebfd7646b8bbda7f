/*
 * Checks, before a run's first attempt, whether its model, dictionary, score floor and route could
 * ever give a whole crossword, and words the first obstacle found in Spanish or English.
 * findRunObstacle checks cheapest first: the document's damage and size, then a work grid built
 * from it for clue cells and slots, then word lengths in the dictionary and the floored copy, and
 * last the route through routeObstacle. findFloorObstacle goes further for a floor. It narrows
 * each slot's allowed letters per position against its crossing slots until nothing changes,
 * within a time budget. The two text functions and the why wrappers only turn a RunObstacle into
 * words.
 */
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

using Kind = RunObstacle::Kind;

// Counted from 1; wide enough for any coordinate a route file holds (INT_MAX + 1).
std::string at(long long x, long long y) {
    // Counted from 1, so a 0-based (0,0) reads "(1,1)". With long long, a stop x of INT_MAX adds 1
    // without overflowing.
    return "(" + std::to_string(x + 1) + "," + std::to_string(y + 1) + ")";
}

// Sets only the kind and cell; width, height, length, floor, direction, file and damage keep their
// zero or empty defaults for the caller to fill.
RunObstacle obstacle(Kind kind, long long x = 0, long long y = 0) {
    RunObstacle o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    return o;
}

// Walks the stops up to the end marker. It answers the first stop that is outside, on a clue, has
// a direction other than 0 or 1, or names no slot. Every cell of each good stop's slot is marked
// visited. After the walk, the first letter cell in row order that no stop visited is reported. A
// fitting route answers Kind::None.
RunObstacle routeObstacle(const RunWorld& run, Simpelarr& grid) {
    const std::vector<Vejstop>& stops = run.route().stops();
    // One flag per cell, indexed y * width + x, the same as in the final scan.
    std::vector<bool> visited(static_cast<std::size_t>(grid.width() * grid.height()), false);
    int usable = 0;
    for (const Vejstop& stop : stops) {
        if (stop.isEndMarker()) break;
        if (stop.x >= grid.width() || stop.y < 0 || stop.y >= grid.height())
            return obstacle(Kind::StopOutside, stop.x, stop.y);
        if (grid.get(stop.x, stop.y) == BLOCK) return obstacle(Kind::StopOnClue, stop.x, stop.y);
        if (stop.ret != 0 && stop.ret != 1) {
            RunObstacle o = obstacle(Kind::StopDirection, stop.x, stop.y);
            o.direction = stop.ret;
            return o;
        }
        // Nullptr means the stop and its direction name no slot of this grid.
        EtOrd* slot = grid.slotAt(stop.x, stop.y, stop.ret);
        if (slot == nullptr) return obstacle(Kind::StopNamesNoSlot, stop.x, stop.y);
        // refreshSlot is given a copy of the slot, not the slot the pointer leads to.
        EtOrd found = *slot;
        grid.refreshSlot(found);
        for (int i = 0; i < found.len; ++i) {
            // Across (ret 0) steps x and down steps y. For example, a down slot at (2,3) of length
            // 3 marks (2,3), (2,4) and (2,5); inside() skips any cell off the grid.
            const int x = found.x + (found.ret ? 0 : i), y = found.y + (found.ret ? i : 0);
            if (grid.inside(x, y)) visited[static_cast<std::size_t>(y * grid.width() + x)] = true;
        }
        ++usable;
    }
    // Bad stops are checked before this, so a route whose first stop is bad is reported for that
    // stop, not as empty.
    if (usable == 0) return obstacle(Kind::NoStop);
    // Rows are scanned top to bottom, so the topmost, then leftmost, unvisited letter cell is
    // named.
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.get(x, y) != BLOCK && !visited[static_cast<std::size_t>(y * grid.width() + x)])
                return obstacle(Kind::CellNeverFilled, x, y);
    return {};
}

}  // namespace

RunObstacle findRunObstacle(const RunWorld& run, bool routeSearch, const BogPoint* floored, int minScore) {
    const Kpoint& doc = run.document();
    // A non-empty damage text marks the model as damaged. The file name and promised size go with
    // it for the message.
    if (!doc.damage().empty()) {
        RunObstacle o = obstacle(Kind::DamagedModel);
        o.file = doc.modelFileName();
        o.damage = doc.damage();
        o.width = doc.width();
        o.height = doc.height();
        return o;
    }
    // Each side must be between 2 and kMaxSide, before any work grid is built.
    if (doc.width() < 2 || doc.height() < 2 || doc.width() > Simpelarr::kMaxSide ||
        doc.height() > Simpelarr::kMaxSide) {
        RunObstacle o = obstacle(Kind::ModelSize);
        o.width = doc.width();
        o.height = doc.height();
        return o;
    }
    // No host is given, so building the grid reports nothing; only the answer tells.
    Simpelarr grid = workGridOf(doc, nullptr);
    bool anyClue = false;
    for (int y = 0; y < grid.height() && !anyClue; ++y)
        for (int x = 0; x < grid.width() && !anyClue; ++x) anyClue = grid.get(x, y) == BLOCK;
    if (!anyClue) return obstacle(Kind::NoClueCell);
    // Slots that cannot be derived are reported as too long, as the message texts word it.
    if (!grid.deriveSlots()) return obstacle(Kind::SlotTooLong);

    // (A run of one cell is no word: the crossing run fills it.)
    for (const EtOrd& slot : grid.slots())
        if (slot.len >= 2 && run.dictionary().ordstribe(slot.len).count() == 0) {
            RunObstacle o = obstacle(Kind::NoWordOfLength, slot.x, slot.y);
            o.length = slot.len;
            return o;
        }
    // The floored copy is checked only after the whole dictionary passes. A length with no word at
    // all is therefore NoWordOfLength, not NoWordAtFloor.
    if (floored != nullptr)
        for (const EtOrd& slot : grid.slots())
            if (slot.len >= 2 && floored->ordstribe(slot.len).count() == 0) {
                RunObstacle o = obstacle(Kind::NoWordAtFloor, slot.x, slot.y);
                o.length = slot.len;
                o.floor = minScore;
                return o;
            }

    // The route comes last and only when the run walks it, so a model or dictionary problem is
    // reported ahead of a route that does not fit.
    if (!routeSearch) return {};
    return routeObstacle(run, grid);
}

// The "promised" text is built for every kind but used only for a damaged model; it names rows
// (height) before cells per row (width).
std::string spanishText(const RunObstacle& o) {
    const std::string cell = at(o.x, o.y);
    const std::string promised = " (su primera línea promete " + std::to_string(o.height) + " filas de " +
                                 std::to_string(o.width) + " casillas)";
    constexpr const char* kNotThisModel = ": la ruta y modelo no vienen bien";
    switch (o.kind) {
    // Kind::None gives the empty string, which matches RunObstacle's bool being false.
    case Kind::None: return {};
    case Kind::DamagedModel:
        return "El modelo " + (o.file.empty() ? std::string() : o.file + " ") +
               "está dañado: el archivo se corta antes de su última fila" + promised +
               ". Se puede ver, pero no se construye con él.";
    case Kind::ModelSize:
        return "El modelo tiene " + std::to_string(o.width) + " x " + std::to_string(o.height) +
               " casillas; un modelo tiene de 2 a " + std::to_string(Simpelarr::kMaxSide) + " en cada lado.";
    case Kind::NoClueCell:
        return "El modelo no tiene ninguna casilla de pista (¿es un crucigrama leído entero?).";
    case Kind::SlotTooLong:
        return "El modelo tiene una palabra más larga que cualquier palabra del diccionario (" +
               std::to_string(BogPoint::kMaxLength) + " letras como máximo).";
    case Kind::NoWordOfLength:
        return "El diccionario no tiene ninguna palabra de " + std::to_string(o.length) +
               " letras, y la palabra en " + cell + " la necesita.";
    case Kind::NoWordAtFloor:
        return "Ninguna palabra de " + std::to_string(o.length) + " letras tiene una puntuación de " +
               std::to_string(o.floor) + " o más, y la palabra en " + cell +
               " la necesita. Baje la puntuación mínima.";
    case Kind::FloorNoFill:
        return "Ningún crucigrama puede cumplir la puntuación mínima " + std::to_string(o.floor) +
               ": ninguna palabra de " + std::to_string(o.length) + " letras con puntuación de " +
               std::to_string(o.floor) + " o más cabe en la palabra " + (o.direction ? "vertical" : "horizontal") +
               " en " + cell + " junto con las que la cruzan. Baje la puntuación mínima.";
    case Kind::StopOutside: return "La parada " + cell + " de la ruta está fuera del modelo" + kNotThisModel + ".";
    case Kind::StopOnClue:
        return "La parada " + cell + " de la ruta está en una casilla de pista" + kNotThisModel + ".";
    case Kind::StopDirection:
        return "La parada " + cell + " de la ruta tiene la dirección " + std::to_string(o.direction) +
               ", pero una parada va horizontal (0) o vertical (1): el archivo de la ruta está dañado.";
    case Kind::StopNamesNoSlot:
        return "La parada " + cell + " de la ruta no es ninguna palabra del modelo" + kNotThisModel + ".";
    case Kind::NoStop: return "La ruta no tiene ninguna parada.";
    case Kind::CellNeverFilled:
        return "La ruta nunca llena la casilla " + cell + ", y cada crucigrama tendría una casilla vacía" +
               kNotThisModel + ".";
    }
    // Reached only for a Kind value outside the enumerators.
    return {};
}

std::string englishText(const RunObstacle& o) {
    const std::string cell = at(o.x, o.y);
    switch (o.kind) {
    case Kind::None: return {};
    // The reader's own damage text is used verbatim; with no file name the text reads "the model
    // file …".
    case Kind::DamagedModel: return "the model " + (o.file.empty() ? std::string("file") : o.file) + " " + o.damage;
    case Kind::ModelSize:
        return "the model has " + std::to_string(o.width) + " x " + std::to_string(o.height) +
               " cells; a model has 2 to " + std::to_string(Simpelarr::kMaxSide) + " on each side";
    case Kind::NoClueCell: return "the model has no clue cell (is it a crossword file that was read whole?)";
    case Kind::SlotTooLong: return "the model has a word slot longer than a word can be";
    case Kind::NoWordOfLength:
        return "the dictionary has no word of " + std::to_string(o.length) + " letters, which the slot at " + cell +
               " needs";
    case Kind::NoWordAtFloor:
        return "no word of " + std::to_string(o.length) + " letters has a score of at least " +
               std::to_string(o.floor) + ", which the slot at " + cell + " needs (lower the score floor)";
    case Kind::StopOutside: return "route stop " + cell + " lies outside the model: the route does not belong to it";
    case Kind::StopOnClue: return "route stop " + cell + " lies on a clue cell: the route does not belong to the model";
    case Kind::StopDirection:
        return "route stop " + cell + " has direction " + std::to_string(o.direction) +
               ", but a stop goes across (0) or down (1): the route file is damaged";
    case Kind::StopNamesNoSlot:
        return "route stop " + cell + " names no word slot: the route does not belong to the model";
    case Kind::NoStop: return "the route has no stop";
    case Kind::FloorNoFill:
        return "no crossword can keep to the score floor " + std::to_string(o.floor) + ": no word of " +
               std::to_string(o.length) + " letters scored at least " + std::to_string(o.floor) + " fits the slot at " +
               cell + " " + (o.direction ? "down" : "across") +
               " together with the words that cross it (lower the score floor)";
    case Kind::CellNeverFilled:
        return "the route never fills the letter cell " + cell +
               ", so every crossword would have an empty cell: the route does not belong to the model";
    }
    return {};
}

// Only letter masks are narrowed; no fill is searched. An answer of None therefore proves nothing,
// while FloorNoFill proves that no fill exists.
RunObstacle findFloorObstacle(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis) {
    using Clock = std::chrono::steady_clock;
    // The deadline starts before the grid is built, so the budget covers all the work.
    const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMillis);
    Simpelarr grid = workGridOf(doc, nullptr);
    // Slots that cannot be derived answer None here; findRunObstacle already reports that case.
    if (!grid.deriveSlots()) return {};
    std::vector<EtOrd> slots;
    for (const EtOrd& slot : grid.slots())
        if (slot.len >= 2 && slot.len <= BogPoint::kMaxLength) slots.push_back(slot);
    if (slots.empty()) return {};
    // The floor's words of each length the grid needs, as letter codes (low five bits).
    std::map<int, std::vector<std::string>> words;
    for (const EtOrd& slot : slots) {
        auto& list = words[slot.len];
        // Words are gathered once per length. A length for which the floor holds no word leaves
        // its list empty, so it is gathered again for each slot of that length.
        if (!list.empty()) continue;
        for (int c = 0; c < 32; ++c)
            floored.ordstribe(slot.len).walkList(0, c, [&](const char* codes) {
                std::string w(codes, static_cast<std::size_t>(slot.len));
                // Each code is masked to its low five bits, 0 to 31, so it can serve as a bit
                // position in a 32-bit letter mask.
                for (char& ch : w) ch = static_cast<char>(static_cast<unsigned char>(ch) & 31);
                list.push_back(std::move(w));
                return true;
            });
    }
    // The letters each slot may still have at each position, and where the
    // cells are shared: (slot, position) of the across and the down slot.
    std::vector<std::vector<std::uint32_t>> allowed(slots.size());
    // ~0u allows every code at every position.
    for (std::size_t s = 0; s < slots.size(); ++s) allowed[s].assign(static_cast<std::size_t>(slots[s].len), ~0u);
    // a and ai are the across slot and its position, d and di the down slot and its position, for
    // one shared cell.
    struct Share {
        std::size_t a, ai, d, di;
    };
    std::vector<Share> shares;
    {
        // Maps each cell of an across slot to that slot and position. A down cell found here
        // becomes a Share; a cell in only one slot gets none.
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
    // Every unnarrowed slot of one length gets the same mask, so the first result is reused.
    std::map<int, std::vector<std::uint32_t>> open;  // the letters of each length's words, unnarrowed
    // Masks only lose bits: seen holds only letters of fitting words, and shares take
    // intersections. So the loop ends, if the deadline does not end it first.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (!dirty[s]) continue;
            dirty[s] = false;
            // When out of time, the answer is None, the same as finding nothing.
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
                    // Tests bit w[i] of the position's mask. If allowed is 0b110 (codes 1 and 2),
                    // a word whose code there is 3 is skipped.
                    for (std::size_t i = 0; fits && i < w.size(); ++i) fits = (allowed[s][i] >> w[i]) & 1u;
                    if (!fits) continue;
                    any = true;
                    for (std::size_t i = 0; i < w.size(); ++i) seen[i] |= 1u << w[i];
                }
                // Cached only when the slot was unnarrowed, so the result holds for any untouched
                // slot of this length.
                if (unnarrowed) open[slots[s].len] = seen;
            }
            // No floored word fits what the crossings still allow, so no fill at this floor
            // exists; direction is 1 for a down slot.
            if (!any) {
                const EtOrd& slot = slots[s];
                RunObstacle o = obstacle(Kind::FloorNoFill, slot.x, slot.y);
                o.length = slot.len;
                o.floor = minScore;
                o.direction = slot.ret ? 1 : 0;
                return o;
            }
            // Only a real narrowing counts as a change, so the loop can settle.
            if (seen != allowed[s]) {
                allowed[s] = std::move(seen);
                changed = true;
            }
        }
        for (const Share& sh : shares) {
            // For example, across allows codes {1,2} and down allows {2,3}: both become {2}, and
            // both slots are marked dirty and looked at again.
            const std::uint32_t both = allowed[sh.a][sh.ai] & allowed[sh.d][sh.di];
            if (both != allowed[sh.a][sh.ai]) dirty[sh.a] = changed = true;
            if (both != allowed[sh.d][sh.di]) dirty[sh.d] = changed = true;
            allowed[sh.a][sh.ai] = allowed[sh.d][sh.di] = both;
        }
    }
    // Every slot kept a word. This is not proof that a fill exists.
    return {};
}

std::string whyFloorCannotBeMet(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis) {
    return englishText(findFloorObstacle(doc, floored, minScore, budgetMillis));
}

std::string whyRunCannotSucceed(const RunWorld& run, bool routeSearch, const BogPoint* floored, int minScore) {
    return englishText(findRunObstacle(run, routeSearch, floored, minScore));
}

}  // namespace bv
