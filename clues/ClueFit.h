#pragma once
// ClueFit: does a clue fit its clue cell when printed at the print's minimum
// clue size? An estimate in characters, for ordering suggestions without
// fonts: at the minimum size a clue cell holds kFitLines lines of about
// kFitColumns characters (half the lines when the cell serves two answers).
// The text is wrapped at blanks; a word longer than a line is split over
// lines as hyphenation would. Pure functions; any thread.
#include <string_view>

namespace bv {

inline constexpr int kFitLines = 4;
inline constexpr int kFitColumns = 10;

// The lines the clue takes, wrapped at `columns` characters (UTF-8 counted by
// characters).
int clueLines(std::string_view utf8, int columns = kFitColumns);
bool clueFitsCell(std::string_view utf8, bool sharedCell);

}  // namespace bv
