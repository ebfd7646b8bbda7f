#pragma once
// Ipuz: a finished crossword as an ipuz file (JSON, version
// "http://ipuz.org/v2", kind crossword), so that other crossword programs can
// open it. Clue cells are blocks ("#"); letter cells that start an answer get
// the usual numbers in reading order; the solution holds the letters (UTF-8;
// null for an empty letter cell); the clues are listed as "Across" and "Down"
// with their numbers, unclued answers with an empty clue.
//
// Pure functions over plain values; callable from any thread.
#include "documents/Answers.h"

#include <string>

namespace bv {

// `clues`: one UTF-8 clue per answer of `list` (as cluesOf gives them).
std::string ipuzText(const Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues,
                     const std::string& title);

// A JSON string literal (quotes included) of UTF-8 text.
std::string jsonString(std::string_view utf8);

}  // namespace bv
