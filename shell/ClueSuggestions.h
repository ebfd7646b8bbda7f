#pragma once
// ClueSuggestions: the clue suggestion chain as the designer and the command
// line set it up, and the suggestions for the answers of one crossword.
//
// makeClueSuggester builds the chain in its fixed order: the clue memory
// (when one is given), then the language's short-word list and thesaurus
// (when asked for and installed). suggestMissing gives every answer that has
// a clue cell but no clue the first suggestion the chain allows for it in its
// crossword.
//
// Failure: a language source that cannot be loaded is left out of the chain
// and named in `notes`; suggestions go on with the rest.
// Ownership: the chain borrows the memory (the caller keeps it alive while the
// chain is used). One thread at a time.
#include "clues/ClueMemory.h"
#include "clues/ClueSuggester.h"
#include "documents/Answers.h"

#include <string>
#include <vector>

namespace bv {

struct SuggestionSetup {
    ClueMemory* memory = nullptr;  // none: the memory is left out
    std::string language = "9";    // the language number (9 Spanish)
    bool languageSources = true;   // the short-word list and the thesaurus
};

ClueSuggester makeClueSuggester(const SuggestionSetup& setup, std::vector<std::string>* notes = nullptr);

// Where the short-word lists are: $BRISVANE_WORDS_DIR, else the installed
// share/brisvane/words beside the program, else the source tree's data/words.
std::string shortWordsDirectory();

// The answer's word as the chain takes it (UTF-8 capitals); "" when the
// answer has an empty cell.
std::string suggestionWord(const Answer& answer);
// The crossword around answer `index`: every answer's word and whether its
// clue cell serves another answer too.
SuggestContext suggestContext(const AnswerList& list, size_t index);

struct SuggestedClue {
    size_t answer = 0;
    ClueSuggestion suggestion;
};

// The first allowed suggestion of every answer with a clue cell whose clue
// in `clues` (one per answer, UTF-8) is empty, in answer order; answers with
// no suggestion are left out.
std::vector<SuggestedClue> suggestMissing(const ClueSuggester& chain, const AnswerList& list,
                                          const std::vector<std::string>& clues);

}  // namespace bv
