#pragma once
// RouteEditor: the route editor's logic apart from its drawing — the current
// stop, the keys, the correction of stops drawn on clue cells and the lines to
// draw. The grid window drives it: it asks drawFrame() for the lines after
// each key, paints them over the grid, and passes the keys that count (see
// keyCounts) to key(); after Insert or F10 it reads one mouse drag and passes
// the drag's start cell and direction to insert().
//
// Stops are 0-based (column, row) as the route holds them; clue cells are read
// from the crossword document through ModelGrid (1-based). The editor borrows
// the route, the document and the Host; it changes the route in place (stop
// corrections, deletions, insertions, Type) and saves nothing. Every problem is
// reported through the Host and the editor goes on. Not thread-safe: use it
// from the thread that owns the route.
#include "engine/ModelGrid.h"
#include "engine/Route.h"
#include "platform/Host.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

class RouteEditor {
public:
    static constexpr std::string_view kNoRouteText = "Ninguna lista de ruta.";
    static constexpr std::string_view kNoRouteCaption = "No se ve nada";
    static constexpr std::string_view kStatusText =
        "Interrumpe: Esc - Coloca uno nuevo: Pulse Ins y marque la palabra con el ratón - Borre con Del - "
        "Próximp/Anterior: cursores";
    static constexpr std::string_view kOnClueText = "Toque una palabra clave";
    static constexpr std::string_view kOnClueCaption = "Corrige en la lista de la ruta";
    static constexpr std::string_view kEdgeText = "Demasiados asteriscos. No pueden encontrar la ruta.";
    static constexpr std::string_view kEdgeCaption = "Rayas de asteriscos.";
    static constexpr std::string_view kNegativeText = " Unidad errónea de la parada de la ruta. Mejor borrarla.";
    static constexpr std::string_view kNegativeCaption = "Parada de la ruta negativa.";

    enum class Key { Down, Right, Up, Left, Delete, Insert, F10, F1, Esc, Other };

    // A stop's line from the centre of its first cell to the centre of its word's
    // last cell (0-based cells); `erase` lines are drawn in the background colour.
    struct Line {
        int x0, y0, x1, y1;
        bool erase = false;
    };
    struct Frame {
        std::vector<Line> lines;
        std::string positionText;  // the text of the stop drawn last
    };

    RouteEditor(Route& route, const ModelGrid& document, Host& host);

    // Starts the editor: false (after "Ninguna lista de ruta.") without a route;
    // otherwise renumbers the route and makes the first stop current.
    bool start();
    // Renumbers the route; the editor has ended.
    void finish();

    // The lines of one round of the editor: the stop after the current one
    // erased (when both are real stops), then every stop from the first up to
    // the current one. Drawing corrects the stops (see correctStop).
    Frame drawFrame();

    // Acts on a key; false for Esc (the editor ends). Insert and F10 only
    // answer wantsDrag(): the caller reads a drag and calls insert().
    bool key(Key key);
    bool wantsDrag() const { return wantsDrag_; }
    // Inserts a stop at (column, row) with direction `ret` after the current
    // one and makes it current.
    void insert(int column, int row, int ret);

    // Keys other than Esc act on the messages that report the key as already
    // down (auto-repeat, release); the first press is ignored. Esc acts on its press.
    static bool keyCounts(Key key, bool press, bool autoRepeat);

    // Corrects `stop` as drawing it does: off a clue cell onto the word after it
    // (with the reports), back to the first cell of its word. Answers its line,
    // or nullopt when it is not drawn (moved over the edge, or negative).
    std::optional<Line> correctStop(Vejstop& stop);
    // "La posición en la ruta no. %d posición: (%d,%d - Bajo)" and the padding.
    static std::string positionText(const Vejstop& stop);

    // The current stop's index in the route; size() of the route when none.
    std::size_t current() const { return current_; }

private:
    bool isClue(int col, int row) const;  // 0-based; outside the grid is no clue cell
    bool inGrid(int col, int row) const;

    Route& route_;
    const ModelGrid& doc_;
    Host& host_;
    std::size_t current_ = 0;
    bool wantsDrag_ = false;
};

}  // namespace bv
