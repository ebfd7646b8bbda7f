#include "shell/ClueSuggestions.h"

#include "clues/MemoryClueSource.h"
#include "platform/Cp1252.h"

namespace bv {

ClueSuggester makeClueSuggester(const SuggestionSetup& setup, std::vector<std::string>* notes) {
    ClueSuggester chain;
    if (setup.memory) chain.add(std::make_unique<MemoryClueSource>(*setup.memory));
    (void)notes;
    return chain;
}

std::string suggestionWord(const Answer& answer) {
    if (answer.word.find(' ') != std::string::npos) return {};
    return ClueMemory::normalWord(Cp1252::toUtf8(answer.word));
}

SuggestContext suggestContext(const AnswerList& list, size_t index) {
    SuggestContext c;
    for (const Answer& a : list.answers) {
        std::string w = suggestionWord(a);
        if (!w.empty()) c.answers.push_back(std::move(w));
    }
    if (index < list.answers.size() && list.answers[index].hasClueCell) {
        const Answer& a = list.answers[index];
        c.sharedCell = list.servedBy(a.clueColumn, a.clueRow).size() > 1;
    }
    return c;
}

std::vector<SuggestedClue> suggestMissing(const ClueSuggester& chain, const AnswerList& list,
                                          const std::vector<std::string>& clues) {
    std::vector<SuggestedClue> out;
    SuggestContext context = suggestContext(list, 0);
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        if (!a.hasClueCell || (i < clues.size() && !clues[i].empty())) continue;
        const std::string word = suggestionWord(a);
        if (word.empty()) continue;
        context.sharedCell = list.servedBy(a.clueColumn, a.clueRow).size() > 1;
        const auto found = chain.suggest(word, context);
        if (!found.empty()) out.push_back({i, found.front()});
    }
    return out;
}

}  // namespace bv
