#pragma once
// Encoding: the few text conversions the lexical sources need.
//
// The sources name their own encodings (a thesaurus's first line, hunspell's
// SET); everything this folder hands out is UTF-8. Windows-1252, the core's
// own, is reached through platform/Cp1252.
//
// Threads: pure functions; callable from any thread.
#include <optional>
#include <string>
#include <string_view>

namespace bv::lex {

// The UTF-8 form of `bytes` read in the encoding named `name` (UTF-8,
// ISO-8859-1, ISO-8859-15, Windows-1252 and their usual spellings, any case).
// Invalid UTF-8 sequences become U+FFFD. Nothing (std::nullopt) for an
// encoding this program does not read.
std::optional<std::string> toUtf8(std::string_view bytes, std::string_view name);

// The lower-case form of UTF-8 text for the Latin letters of Latin-1, Latin
// Extended-A and the Icelandic/Nordic letters (A-Z, À-Þ except ×, Ā-ž pairs,
// Ÿ); every other character stays as it is.
std::string lowerUtf8(std::string_view utf8);
// The upper-case form, the same letters the other way (ß and ÿ stay).
std::string upperUtf8(std::string_view utf8);
// The letters with an acute, grave or circumflex accent (and ü) without it,
// as the Spanish dictionary folds them: "mía" -> "mia"; ñ, ç, å, æ, ø, ä, ö
// stay. Other characters as they are.
std::string withoutAccents(std::string_view utf8);
// True when the first letter of `utf8` is an upper-case letter (as above).
bool startsUpper(std::string_view utf8);
// The number of characters (code points) of UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

}  // namespace bv::lex
