#pragma once
// Ipuz: a finished crossword as an ipuz file (JSON, version
// "http://ipuz.org/v2", kind crossword), so that other crossword programs can
// open it. Clue cells are blocks ("#"); letter cells that start an answer get
// the usual numbers in reading order; the solution holds the letters (UTF-8;
// null for an empty letter cell); the clues are listed as "Across" and "Down"
// with their numbers, unclued answers with an empty clue. The file says
// "clueplacement": "blocks" (the clues stand in the blocks before their
// answers, as in the printed crossword) and carries the page furniture:
// title, author, a copyright line in the author's name, the number as the
// puzzle's unique id. Clues are written as given (UTF-8; characters a
// crossword file could not hold stay as typed); control characters are
// escaped.
//
// Pure functions over plain values; callable from any thread.
#include "documents/Answers.h"
#include "documents/PageFurniture.h"

#include <string>

namespace bv {

// `clues`: one UTF-8 clue per answer of `list` (as cluesOf gives them).
std::string ipuzText(const Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues,
                     const std::string& title);
// With the page furniture; `year` for the copyright line (0: this year).
// An empty title is written as "Crucigrama".
std::string ipuzText(const Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues,
                     const PageFurniture& furniture, int year = 0);

// A JSON string literal (quotes included) of UTF-8 text.
std::string jsonString(std::string_view utf8);

}  // namespace bv
