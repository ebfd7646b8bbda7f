#pragma once
// Sources: where a language's lexical data lies on a Debian system, by the
// language numbers of rule files (0/4 Danish, 2 German, 3 Swedish, 5
// Icelandic, 9 Spanish, 10 English).
//
// Paths are below `root` ("" for the system itself; tests pass a folder that
// mirrors /usr/share). A field is empty where Debian has no such data for the
// language; a listed file may still be missing (its package not installed):
// the readers say so when they open it.
//
// Threads: pure functions; callable from any thread.
#include <string>
#include <vector>

namespace bv::lex {

struct LanguageSources {
    int language = -1;           // the rule-file number
    std::string name;            // the dictionary and short-word list name: "spanish"
    std::string wordList;        // the Debian word list the dictionary is built from
    std::string hunspellDir;     // "<dir>/<name>.aff" and ".dic"
    std::string hunspellName;    // "es_ES"
    std::string thesaurus;       // mythes .dat
    std::string freedictIndex;   // dictd .index of the language -> English dictionary
    std::string trainingText;    // dasher training text
    std::string hyphenation;     // libhyphen patterns (hyph_<lang>.dic)
    bool nounsCapitalised = false;  // German: a capital says nothing about a name
};

// The sources of a language number; language -1 (and name empty) for a number
// without data.
LanguageSources sourcesFor(int language, const std::string& root = "");
// The languages with a shipped dictionary or short-word list, in a fixed order.
std::vector<int> lexiconLanguages();
// "<dataDir>/words/<name>.txt": a language's short-word list.
std::string shortWordsPath(const std::string& dataDir, int language);

}  // namespace bv::lex
