#pragma once
// workGridOf: the work grid the fill engine fills, made from a crossword
// document: the document's size, BLOCK in every clue cell, and in every other
// cell BLANK (or, with `keepLetters`, the document's letter). The one place the
// runs, their checks, the automatic route and the route commands make it.
//
// `Document` is anything with width(), height(), isClue(col, row) and
// letterOf(col, row) addressed 1-based as the crossword document is: a
// ModelGrid, or the document itself where it is only read. A side beyond
// Simpelarr::kMaxSide is held to it (callers refuse such models first). The
// grid reports through `host` (null: nowhere) and does not borrow the document.
//
// Threads: reads the document on the calling thread only.
#include "engine/Simpelarr.h"
#include "platform/Host.h"

namespace bv {

template <class Document>
Simpelarr workGridOf(const Document& doc, Host* host, bool keepLetters = false) {
    Simpelarr grid(doc.width(), doc.height(), host);
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (doc.isClue(x + 1, y + 1)) grid.put(BLOCK, x, y);
            else if (keepLetters) grid.put(doc.letterOf(x + 1, y + 1), x, y);
        }
    }
    return grid;
}

}  // namespace bv
