/*
 * Holds the route editor's state and rules: the current stop index, the key handling and the lines
 * to paint for each stop. start() must come first; it renumbers the route and sets the current
 * stop to 0. After that, drawFrame(), key() and insert() change the borrowed route in place, and
 * finish() renumbers it again. Clue cells are read from the ModelGrid, which is 1-based, while the
 * stops are 0-based.
 */
#include "shell/commands/RouteEditor.h"

#include <cstdio>

namespace bv {

RouteEditor::RouteEditor(Route& route, const ModelGrid& document, Host& host)
    : route_(route), doc_(document), host_(host) {}

bool RouteEditor::inGrid(int col, int row) const {
    return col >= 0 && row >= 0 && col < doc_.width() && row < doc_.height();
}

// The +1 turns the route's 0-based cell into ModelGrid's 1-based cell; cells outside the grid
// never count as clues.
bool RouteEditor::isClue(int col, int row) const { return inGrid(col, row) && doc_.isClue(col + 1, row + 1); }

bool RouteEditor::start() {
    if (route_.empty()) {
        host_.report(kNoRouteText, kNoRouteCaption, Icon::Information);
        return false;
    }
    route_.renumberRoute();
    current_ = 0;
    host_.setStatusText(kStatusText);
    return true;
}

void RouteEditor::finish() {
    host_.setStatusText("");
    route_.renumberRoute();
}

std::string RouteEditor::positionText(const Vejstop& stop) {
    char buf[160];
    if (stop.ret == kDown)
        std::snprintf(buf, sizeof buf, "La posición en la ruta no. %d posición: (%d,%d - Bajo)                       ",
                      stop.nr, stop.x, stop.y);
    else
        std::snprintf(buf, sizeof buf, "La posición en la ruta no. %d posición: (%d,%d - Horizontal)                  ",
                      stop.nr, stop.x, stop.y);
    return buf;
}

// A stop on a clue cell moves one cell in its own direction. If that would pass the last column or
// row, it wraps instead. For example, an across stop on a clue at (4,2) in a grid 5 wide becomes
// (0,3) and is not drawn in this round.
std::optional<RouteEditor::Line> RouteEditor::correctStop(Vejstop& stop) {
    const bool down = stop.ret == kDown;
    if (isClue(stop.x, stop.y)) {
        host_.report(kOnClueText, kOnClueCaption, Icon::Information);
        if (down) {
            if (stop.y >= doc_.height() - 1) {
                host_.report(kEdgeText, kEdgeCaption, Icon::Information);
                stop.y = 0;
                ++stop.x;
                return std::nullopt;
            }
            ++stop.y;
        } else {
            if (stop.x >= doc_.width() - 1) {
                host_.report(kEdgeText, kEdgeCaption, Icon::Information);
                stop.x = 0;
                ++stop.y;
                return std::nullopt;
            }
            ++stop.x;
        }
    }
    // Back to the first cell of the word.
    if (down) {
        while (stop.y > 0 && !isClue(stop.x, stop.y - 1)) --stop.y;
    } else {
        while (stop.x > 0 && !isClue(stop.x - 1, stop.y)) --stop.x;
    }
    // The walk-back loops never go below 0, so this only catches a stop that was negative before
    // correction.
    if (stop.x < 0 || stop.y < 0) {
        host_.report(kNegativeText, kNegativeCaption, Icon::Information);
        return std::nullopt;
    }
    // The line runs forward until the next clue cell or the grid edge. For example, an across word
    // starting at (1,0) with a clue at (4,0) ends at x1 = 3.
    Line line{stop.x, stop.y, stop.x, stop.y};
    if (down) {
        while (inGrid(line.x1, line.y1 + 1) && !isClue(line.x1, line.y1 + 1)) ++line.y1;
    } else {
        while (inGrid(line.x1 + 1, line.y1) && !isClue(line.x1 + 1, line.y1)) ++line.x1;
    }
    return line;
}

RouteEditor::Frame RouteEditor::drawFrame() {
    Frame frame;
    auto& stops = route_.stops();
    // An index past the end, for example after deletions, gives an empty frame.
    if (current_ >= stops.size()) return frame;
    auto draw = [&](Vejstop& s, bool erase) {
        frame.positionText = positionText(s);
        if (auto line = correctStop(s)) {
            line->erase = erase;
            frame.lines.push_back(*line);
        }
    };
    // The next stop is drawn erased first, so its line disappears when the cursor moves back from
    // it.
    if (!stops[current_].isEndMarker() && current_ + 1 < stops.size() && !stops[current_ + 1].isEndMarker())
        draw(stops[current_ + 1], true);
    // Draws from the first stop up to the current one and stops at an end marker. Each draw
    // corrects the stop in place, and positionText ends up describing the last stop drawn.
    for (std::size_t i = 0; i <= current_ && i < stops.size(); ++i) {
        if (stops[i].isEndMarker()) break;
        draw(stops[i], false);
    }
    return frame;
}

bool RouteEditor::keyCounts(Key key, bool press, bool autoRepeat) {
    // Esc acts only on a fresh press. Every other key acts on auto-repeat or release, so a first
    // press alone is ignored.
    if (key == Key::Esc) return press && !autoRepeat;
    return autoRepeat || !press;
}

bool RouteEditor::key(Key key) {
    wantsDrag_ = false;
    auto& stops = route_.stops();
    switch (key) {
    case Key::Esc:
        return false;
    case Key::Down:
    case Key::Right:
        // The cursor never moves onto an end marker.
        if (current_ + 1 < stops.size() && !stops[current_ + 1].isEndMarker()) ++current_;
        break;
    case Key::Up:
    case Key::Left:
        if (current_ > 0 && current_ < stops.size()) --current_;
        break;
    case Key::Delete:
        // Its line goes with the next repaint; the predecessor (or the new
        // first stop) becomes current.
        if (current_ < stops.size()) {
            route_.erase(current_);
            if (current_ > 0) --current_;
        }
        break;
    case Key::Insert:
    case Key::F10:
        wantsDrag_ = true;
        break;
    case Key::F1:
        // F1 cycles Type through 0, 1, 2, 3 and back to 0.
        if (current_ < stops.size()) stops[current_].Type = (stops[current_].Type + 1) % 4;
        break;
    case Key::Other:
        break;
    }
    return true;
}

void RouteEditor::insert(int column, int row, int ret) {
    wantsDrag_ = false;
    Vejstop stop;
    stop.x = column;
    stop.y = row;
    // Any ret other than kDown is stored as kAcross.
    stop.ret = static_cast<std::int8_t>(ret == kDown ? kDown : kAcross);
    stop.len = 0;
    if (route_.empty()) {
        current_ = route_.insertAfter(0, stop);
        return;
    }
    // If current_ is past the end, the new stop goes after the last stop. The index that
    // insertAfter returns becomes the current stop.
    current_ = route_.insertAfter(current_ < route_.size() ? current_ : route_.size() - 1, stop);
}

}  // namespace bv
