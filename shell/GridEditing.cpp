/*
 * Turns grid-view input and the grid commands into changes of a Kpoint document and a GridCursor,
 * and checks the texts of the size and zoom dialogs. Each input function tests editMode first. The
 * keyboard functions then pull the cursor back inside the document, because a document resized
 * since may have left it outside. Typing and Backspace follow typeDown, which Left/Right clear and
 * Up/Down set. The dialog checks write their outputs only on success.
 */
#include "shell/GridEditing.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace bv {

// The editMode test comes first, so a click outside the document still answers Refused while
// editing is off.
Beep GridEditing::toggleCell(Kpoint& doc, int col, int row, bool editMode) {
    if (!editMode) return Beep::Refused;
    if (!doc.contains(col, row)) return Beep::None;
    Felt& cell = doc.cell(col, row);
    if (cell.isClue)
        Kpoint::setLetter(cell, ' ');
    else
        Kpoint::setClue(cell, kClueMark);
    return Beep::None;
}

void GridEditing::moveCursorTo(const Kpoint& doc, GridCursor& cursor, int col, int row) {
    if (!doc.contains(col, row)) return;
    cursor.col = col;
    cursor.row = row;
}

namespace {
// Upper bounds are applied before lower ones: a cursor at (12, 0) in a 10×8 document ends at (10,
// 1).
void clampCursor(const Kpoint& doc, GridCursor& c) {
    // A cursor left outside by a smaller document would address no cell.
    if (c.col > doc.width()) c.col = doc.width();
    if (c.row > doc.height()) c.row = doc.height();
    if (c.col < 1) c.col = 1;
    if (c.row < 1) c.row = 1;
}
}  // namespace

Beep GridEditing::keyDown(Kpoint& doc, GridCursor& c, GridKey key, bool editMode) {
    if (!editMode) return Beep::Refused;
    clampCursor(doc, c);
    switch (key) {
        case GridKey::Right:
            if (c.col < doc.width()) ++c.col;
            c.typeDown = false;
            break;
        case GridKey::Left:
            if (c.col > 1) --c.col;
            c.typeDown = false;
            break;
        case GridKey::Down:
            if (c.row < doc.height()) ++c.row;
            c.typeDown = true;
            break;
        case GridKey::Up:
            if (c.row > 1) --c.row;
            c.typeDown = true;
            break;
        case GridKey::Backspace:
            // Backspace steps back one cell along the typing direction and blanks the cell it
            // lands on. At the first row or column it stays and blanks the current cell. Clue
            // cells are stepped onto but keep their text.
            if (c.typeDown) {
                if (c.row > 1) --c.row;
            } else if (c.col > 1) {
                --c.col;
            }
            if (!doc.isClue(c.col, c.row)) doc.setLetter(c.col, c.row, ' ');
            break;
        case GridKey::Delete:
            if (!doc.isClue(c.col, c.row)) doc.setLetter(c.col, c.row, ' ');
            break;
        case GridKey::Other: break;
    }
    return Beep::None;
}

Beep GridEditing::typeChar(Kpoint& doc, GridCursor& c, unsigned char ch, const Language& language,
                           bool editMode) {
    if (!editMode) return Beep::Refused;
    // The letter test comes before the clamp and the clue test, so an ignored key neither beeps
    // nor moves a stray cursor.
    if (ch != ' ' && !language.isLetter(ch)) return Beep::None;
    clampCursor(doc, c);
    if (doc.isClue(c.col, c.row)) return Beep::ClueCell;
    const unsigned char shown = ch == ' ' ? ch : language.foldLetter(ch);
    doc.setLetter(c.col, c.row, static_cast<char>(shown));
    // At the last row or column the cursor stays put, so the next character overwrites that same
    // cell.
    if (c.typeDown) {
        if (c.row < doc.height()) ++c.row;
    } else if (c.col < doc.width()) {
        ++c.col;
    }
    return Beep::None;
}

void GridEditing::transpose(Kpoint& doc, Route& route) {
    const int w = doc.width();
    const int h = doc.height();
    std::vector<Felt> old;
    // Cells are copied column by column, so cell (x, y) sits at index (x−1)·h + (y−1). With w = 3
    // and h = 2, cell (3, 2) is at index 5, and after the resize to width 2 and height 3 it lands
    // at (2, 3).
    old.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) old.push_back(doc.cell(x, y));
    // resize keeps the name, picture tokens and clue styles of the document.
    doc.resize(h, w);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y)
            doc.cell(y, x) = old[static_cast<size_t>(x - 1) * static_cast<size_t>(h) + static_cast<size_t>(y - 1)];
    // Stops after the end marker are left unchanged.
    for (Vejstop& s : route.stops()) {
        if (s.isEndMarker()) break;
        std::swap(s.x, s.y);
        s.ret = static_cast<std::int8_t>(s.ret == kAcross ? kDown : kAcross);
    }
}

void GridEditing::clearLetters(Kpoint& doc) {
    for (int x = 1; x <= doc.width(); ++x)
        for (int y = 1; y <= doc.height(); ++y)
            if (!doc.isClue(x, y)) doc.setLetter(x, y, ' ');
}

std::string GridEditing::rangeMessage(std::string_view what, int low, int high) {
    return "El valor de " + std::string(what) + " debe ser entre " + std::to_string(low) + " y " +
           std::to_string(high);
}

namespace {
// The C library's atoi: leading blanks, a sign, digits; anything else ends it.
long long leadingInteger(const std::string& s) {
    // " -7x" gives −7 and "abc" gives 0; both lie below kMinSide and are refused.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > 1000000000LL) break;  // far outside any accepted side
    }
    return neg ? -v : v;
}
}  // namespace

// Both sides are written only after both pass, so a refused entry leaves width and height
// unchanged. A bad width ends the check before the height is read.
std::optional<std::string> GridEditing::checkSize(const Sizetrans& t, int& width, int& height) {
    // The message has always named 3 as the lower bound; 2 is accepted.
    const long long w = leadingInteger(t.width);
    if (w < kMinSide || w > kMaxSide) return rangeMessage("Ancho", 3, kMaxSide);
    const long long h = leadingInteger(t.height);
    if (h < kMinSide || h > kMaxSide) return rangeMessage("Altura", 3, kMaxSide);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return std::nullopt;
}

std::string GridEditing::zoomText(double zoom) {
    // 0.5 gives whole 50 and hundredths 5000 % 100 = 0, so the text is "50.00".
    const long long whole = static_cast<long long>(zoom * 100);
    const long long hundredths = static_cast<long long>(zoom * 10000) % 100;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", whole, hundredths);
    return buf;
}

std::optional<std::string> GridEditing::checkZoom(std::string_view text, double& zoom) {
    // Read as the C library reads a number, but independent of the locale
    // (a Spanish desktop would otherwise stop at the decimal point).
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // from_chars reads a leading '-' but not a '+', hence the skip. When no number follows, it
    // leaves percent at 0, which is below kMinZoom. "250" gives a zoom of 2.5.
    if (i < text.size() && text[i] == '+') ++i;
    double percent = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), percent);
    const double value = percent / 100.0;
    // NaN and infinities fail both comparisons: refuse them explicitly.
    if (!std::isfinite(value) || value < kMinZoom || value > kMaxZoom)
        return rangeMessage("Valor del Zoom", 5, 3000);
    zoom = value;
    return std::nullopt;
}

}  // namespace bv
