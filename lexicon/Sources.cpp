/*
 * Maps a rule-file language number to the Debian file paths of its lexical data below `root`. fill
 * sets every field, and a file name passed as empty leaves its path empty. Numbers 0 and 4 both
 * give the Danish data. An unlisted number leaves language at -1 and name empty. lexiconLanguages
 * returns 0 but not 4. shortWordsPath uses the default root, so its result depends only on the
 * language's name and is empty for a number without data.
 */
#include "lexicon/Sources.h"

namespace bv::lex {

LanguageSources sourcesFor(int language, const std::string& root) {
    LanguageSources s;
    const std::string share = root + "/usr/share";
    auto fill = [&](const char* name, const char* list, const char* hun, const char* th, const char* fd,
                    const char* dasher, const char* hyph) {
        s.language = language;
        s.name = name;
        // An empty file name gives an empty path instead of a bare directory, marking data Debian
        // lacks for the language.
        s.wordList = *list ? share + "/dict/" + list : "";
        s.hunspellDir = share + "/hunspell";
        s.hunspellName = hun;
        s.thesaurus = *th ? share + "/mythes/" + th : "";
        s.freedictIndex = *fd ? share + "/dictd/" + fd : "";
        s.trainingText = *dasher ? share + "/dasher/" + dasher : "";
        s.hyphenation = *hyph ? share + "/hyphen/" + hyph : "";
    };
    switch (language) {
        case 0:
        case 4:
            fill("danish", "danish", "da_DK", "th_da_DK.dat", "freedict-dan-eng.index", "training_danish_DK.txt",
                 "hyph_da_DK.dic");
            break;
        case 2:
            fill("german", "ngerman", "de_DE", "th_de_DE_v2.dat", "freedict-deu-eng.index", "training_german_DE.txt",
                 "hyph_de_DE.dic");
            // Only German sets this; every other language keeps the default false.
            s.nounsCapitalised = true;
            break;
        case 3:
            fill("swedish", "swedish", "sv_SE", "th_sv_SE_v2.dat", "freedict-swe-eng.index", "training_swedish_SE.txt",
                 "hyph_sv_SE.dic");
            break;
        case 5:
            fill("icelandic", "", "is_IS", "th_is_IS_v2.dat", "freedict-isl-eng.index", "", "hyph_is_IS.dic");
            break;
        case 9:
            fill("spanish", "spanish", "es_ES", "th_es_ES_v2.dat", "freedict-spa-eng.index", "training_spanish_ES.txt",
                 "hyph_es_ES.dic");
            break;
        case 10:
            fill("english", "american-english", "en_US", "th_en_US_v2.dat", "", "training_english_GB.txt",
                 "hyph_en_US.dic");
            break;
        default:
            break;
    }
    return s;
}

std::vector<int> lexiconLanguages() { return {9, 0, 2, 3, 5, 10}; }

std::string shortWordsPath(const std::string& dataDir, int language) {
    const LanguageSources s = sourcesFor(language);
    return s.name.empty() ? std::string{} : dataDir + "/words/" + s.name + ".txt";
}

}  // namespace bv::lex
